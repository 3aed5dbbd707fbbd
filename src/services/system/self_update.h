// Replacing what a running launcher cannot: its executable, the browser runtime and the fonts. Such downloads wait in
// the update folder until a temporary copy of the launcher, started in its "replace" mode, puts them in place.
#pragma once

#include <string>

inline constexpr char kLauncherExecutableName[] = "launcher.exe";
inline constexpr wchar_t kLauncherExecutablePath[] = L".\\launcher.exe";
inline constexpr wchar_t kReplaceModeKeyword[] = L"replace";

// The lists of waiting files, in the update folder: JSON arrays of paths as the version map has them.
std::string GetCefUpdateListPath();
std::string GetFontUpdateListPath();

// Starts the replacement process; the caller must then exit soon. It installs the downloaded executable when
// `launcher_changed`, applies both lists, and starts `restart_program` unless that is empty.
void StartSelfUpdate(const std::wstring& restart_program, bool launcher_changed);

// The life of the replacement process. It ends by deleting its own executable.
[[noreturn]] void RunReplaceMode(const std::wstring& source, const std::wstring& target,
                                 const std::wstring& restart_program);

// These install the listed files. Entries that could not be installed stay listed for the next attempt; those that
// would leave their folder, or whose download is gone, are dropped. A list with nothing left is deleted.
void ApplyPendingCefUpdate();
void ApplyPendingFontUpdate();

// A replacement process that was cut off half-way has left a mixture of two browser runtimes, which must not be loaded.
// This installs the rest. An update that has not begun is left alone: it may need the new executable.
void FinishInterruptedCefUpdate();
