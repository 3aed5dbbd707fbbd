// What the next game version would take to fetch, and telling the user and the game about it.
#include "engine/states/pre_download_offer.h"

#include <vector>

#include "engine/launcher_controller.h"

VersionComparison JudgePreDownloadTarget(const std::string& target) {
  const LauncherStatus status = LauncherController::GetInstance().Snapshot();
  return CompareVersions(target, status.localGameVersion, status.remoteGameVersion);
}

bool ComparePreDownloadWithGame() {
  auto& controller = LauncherController::GetInstance();
  VersionMaps& maps = controller.versionMaps();
  maps.preDownload.update.clear();
  if (!controller.LoadLocalGameMap()) return false;
  std::vector<std::string> local_only;
  DiffVersionMaps(maps.game.local, maps.preDownload.remote, maps.preDownload.update, local_only);
  return true;
}

DownloadPlan PlanPreDownload(const std::string& patch_folder) {
  auto& controller = LauncherController::GetInstance();
  const VersionMapSet& maps = controller.versionMaps().preDownload;
  DownloadPlan plan =
      PlanDownloads(StatePhase::kGame, maps.update, maps.patch, patch_folder, controller.flow().patchExtensionFlag);
  // The digest is the file's name, so one without it has to wait for the release.
  std::erase_if(plan, [](const PlannedFile& file) { return file.download.md5.empty(); });
  return WithoutTwins(std::move(plan));
}

void ShowPreDownloadPanel(PreDlcPanelId panel, int refresh_argument) {
  LauncherController::GetInstance().PostToMainWindow(LauncherWindowMessage::PreDlcPanel, static_cast<WPARAM>(panel),
                                                     refresh_argument);
}

void TellGameOfPreDownload(GamePreDlcCode code) {
  LauncherController::GetInstance().PostToGame(LauncherWindowMessage::GamePreDlcState, 0, static_cast<LPARAM>(code));
}
