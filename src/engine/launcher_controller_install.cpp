// The controller's view of what is on disk: versions, the game, free space and pre-downloads.
#include <algorithm>

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "engine/pre_download_folders.h"
#include "engine/telemetry_events.h"
#include "engine/versions.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"
#include "services/system/command_line_overrides.h"
#include "services/system/process.h"

std::wstring LauncherController::GameFilePath(std::string_view name) const {
  return JoinPath(settings().gamePath, base::Utf8ToWide(name));
}

void LauncherController::LoadLauncherVersion() {
  status_.Set(&LauncherStatus::launcherVersion,
              ReadMapFileVersion(base::Utf8ToWide(kLauncherMapFile), kDefaultLauncherVersion));
}

void LauncherController::LoadGameVersion() {
  const std::string version = ReadMapFileVersion(GameFilePath(kGameMapFile));
  status_.Update([&](LauncherStatus& status) {
    status.localGameVersion = status.remoteGameVersion = version;
    status.displayVersion = FormatDisplayVersion(version);
  });
}

bool LauncherController::LoadLocalGameMap() {
  std::string error;
  return LoadVersionMapFile(GameFilePath(kGameMapFile), versionMaps_.game.local, error);
}

void LauncherController::RepairCleanup() {
  for (const FileAlias& file : kFileAliases) RemoveFile(GameFilePath(file.alias));
  RemoveFile(GameFilePath(kGameMapFile));
  RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/true);
}

bool LauncherController::LaunchGame(const std::string& digest, int32_t slot) {
  if (slot != kGameSlot) return false;
  const std::wstring folder = settings().gamePath;
  const std::wstring arguments =
      BuildGameArguments(digest, status_.Get(&LauncherStatus::localGameVersion),
                         GetCommandLineOverrides().platformName.value_or(std::wstring()), slot);
  const bool started = RunProgram(JoinPath(folder, kGameExeName), arguments, folder);
  ReportLauncherStep(kRunGameInfo, "", "", "", kPreInstallStep, /*send_now=*/false);
  return started;
}

int32_t LauncherController::FreeGameSlots(std::vector<int32_t>& slots) {
  if (IsGameRunning()) return 1;
  slots.push_back(kGameSlot);
  return 0;
}

bool LauncherController::GameExeExists(const std::wstring& folder) const {
  return FileExists(JoinPath(folder.empty() ? settings().gamePath : folder, kGameExeName));
}

bool LauncherController::HasTmpVersionMap() const { return FileExists(GameFilePath(kTmpGameMapFile)); }

bool LauncherController::CheckSpaceForDownload(const DialogCallback& callback) {
  return diskSpace_.CheckForDownload(settings().gamePath, callback);
}

bool LauncherController::ValidateInstall(const DialogCallback& callback) {
  return diskSpace_.CheckForInstall(settings().gamePath, callback);
}

int LauncherController::CheckPreDownloadComplete() {
  const std::string target = status_.Get(&LauncherStatus::preDownloadTarget);
  if (target.empty()) return -1;
  if (std::ranges::count(flow_.preDownloadFolders, target) == 0) return 1;

  const std::wstring map_path = base::Utf8ToWide(PreDownloadFilePath(target, kPreDownloadMapFile));
  std::string error;
  const bool complete =
      LoadVersionMapFile(map_path, versionMaps_.preDownload.local, error) && ReadMapFileVersion(map_path) == target;
  return complete ? 0 : 1;
}

int LauncherController::CleanupPreDownloads() {
  if (flow_.preDownloadFolders.empty()) return 0;
  const std::string installed = status_.Get(&LauncherStatus::localGameVersion);
  if (installed.empty()) return -1;
  if (!ReleaseNumber(installed)) return -2;
  RemoveStalePreDownloads(installed, flow_.preDownloadFolders);
  return static_cast<int>(flow_.preDownloadFolders.size());
}

bool LauncherController::HasPartialPreDownload() const {
  return FileExists(PreDownloadFilePath(status_.Get(&LauncherStatus::preDownloadTarget), kTmpPreDownloadMapFile));
}
