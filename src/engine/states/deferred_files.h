// The launcher's own files that are in use while it runs. Their downloads stay in the update folder, on a list, until
// the replacement process installs them.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/version_map.h"

enum class LauncherFileKind { kExecutable, kBrowserRuntime, kFont, kOrdinary };

LauncherFileKind ClassifyLauncherFile(std::string_view path);

// Everything that is listed, also by an earlier run. Sets the controller's pending flags to match.
std::set<std::string> LoadDeferredFiles();

// Adds runtime files and fonts to their lists. False when a list could not be written.
[[nodiscard]] bool DeferFiles(const std::set<std::string>& paths);

// Withdraws every waiting download that the server now has in another version. It is about to be overwritten, and must
// not be installed half done.
[[nodiscard]] bool WithdrawOutdatedDownloads(const VersionMap& remote);
