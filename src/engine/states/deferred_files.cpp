// The launcher's own files that are in use while it runs.
#include "engine/states/deferred_files.h"

#include <algorithm>
#include <functional>
#include <list>

#include "engine/launcher_controller.h"
#include "engine/states/file_staging.h"
#include "engine/states/installation.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/system/self_update.h"

namespace {

using Paths = std::list<std::string>;

// Ties each listed kind to the file that holds its paths and to the status flag that mirrors it.
// The executable has no row, as launcherUpdatePending stands for it, so DeferFiles passes over its
// path.
constexpr struct {
  LauncherFileKind kind;
  std::string (*path)();
  bool LauncherStatus::*pending;
} kLists[] = {
    {LauncherFileKind::kBrowserRuntime, GetCefUpdateListPath, &LauncherStatus::cefUpdatePending},
    {LauncherFileKind::kFont, GetFontUpdateListPath, &LauncherStatus::fontUpdatePending},
};

// Lets `edit` work on a copy and touches the disk only when the copy differs; a list that became
// empty has its file removed. The flag is set after the write, so a failure leaves it and the
// later lists alone, while lists already handled stay changed.
bool EditLists(const std::function<void(LauncherFileKind, Paths&)>& edit) {
  for (const auto& list : kLists) {
    Paths before;
    ReadStringListJson(list.path(), before);
    Paths after = before;
    edit(list.kind, after);
    if (after != before && !(after.empty() ? RemoveFile(list.path()) : WriteStringListJson(list.path(), after))) {
      return false;
    }
    LauncherController::GetInstance().status().Set(list.pending, !after.empty());
  }
  return true;
}

}  // namespace

// The order of the tests matters: "cef/a.ttf" belongs to the browser runtime, not to the fonts.
// The comparison is case-sensitive and needs the extension at the end, so "a.TTF" and "a.ttf.bak"
// are ordinary.
LauncherFileKind ClassifyLauncherFile(std::string_view path) {
  constexpr std::string_view kFontExtension = ".ttf";
  if (path == kLauncherExecutableName) return LauncherFileKind::kExecutable;
  if (path.starts_with("cef")) return LauncherFileKind::kBrowserRuntime;
  const size_t extension = path.find(kFontExtension);
  if (extension != path.npos && path.substr(extension) == kFontExtension) return LauncherFileKind::kFont;
  return LauncherFileKind::kOrdinary;
}

std::set<std::string> LoadDeferredFiles() {
  std::set<std::string> all;
  // The edit changes nothing, so no list is written; the pass collects the paths and refreshes the
  // flags.
  EditLists([&](LauncherFileKind, Paths& listed) { all.insert(listed.begin(), listed.end()); });
  return all;
}

bool DeferFiles(const std::set<std::string>& paths) {
  return EditLists([&](LauncherFileKind kind, Paths& listed) {
    for (const std::string& path : paths) {
      if (ClassifyLauncherFile(path) == kind && std::ranges::find(listed, path) == listed.end()) listed.push_back(path);
    }
  });
}

bool WithdrawOutdatedDownloads(const VersionMap& remote) {
  const auto is_outdated = [&](const std::string& path) {
    // A path that the server's map does not contain is not outdated and keeps waiting.
    const auto entry = remote.find(path);
    return entry != remote.end() && !HasContent(UpdateFolderPath(path), entry->second);
  };
  auto& status = LauncherController::GetInstance().status();
  if (status.Get(&LauncherStatus::launcherUpdatePending) && is_outdated(kLauncherExecutableName)) {
    status.Set(&LauncherStatus::launcherUpdatePending, false);
  }
  return EditLists([&](LauncherFileKind, Paths& listed) { listed.remove_if(is_outdated); });
}
