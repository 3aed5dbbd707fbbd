// Downloads every file that is out of date, or its patch, into the update folder.
#include "engine/states/download_files_state.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/launcher_controller.h"
#include "engine/states/apply_update_state.h"
#include "engine/states/file_staging.h"
#include "engine/states/map_paths.h"
#include "engine/states/pre_download_offer.h"
#include "engine/states/state_requests.h"
#include "engine/states/transitions.h"
#include "services/download/downloader.h"
#include "services/download/resume_file.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

namespace {

// The folder in which the version that is being installed was pre-downloaded, if it was. The user is told when that
// pre-download had not finished.
std::optional<std::string> AdoptPreDownload(LauncherController& controller) {
  const std::string version = controller.status().Get(&LauncherStatus::remoteGameVersion);
  const std::string folder = JoinPath(GetPreDownloadDirA(), version);
  if (!IsPlainName(version) || !IsDirectoryA(folder)) return std::nullopt;
  if (FileExists(JoinPath(folder, kTmpPreDownloadMapFile))) {
    controller.ShowMsgBox(nullptr, L"STRING_ERROR_NOTICE", L"STRING_ERROR_DLC_CLOSE", {}, L"STRING_CONFIRM",
                          [](int) { ShowPreDownloadPanel(PreDlcPanelId::kNone); });
  }
  return folder;
}

// Earlier updates leave empty folders and unused downloads behind, under names that this one may need for the other
// kind.
void ClearPlaces(const DownloadPlan& plan) {
  for (const PlannedFile& file : plan) {
    const std::optional<std::string> obstacle = FindObstacle(GetUpdateDirA(), file.stagedName);
    if (!obstacle) continue;
    if (IsDirectoryA(*obstacle)) {
      RemoveTreeA(*obstacle);
    } else {
      RemovePartialDownload(*obstacle);
    }
  }
}

// As opposed to a bad line or a busy server, after which the same download is worth another try.
bool ServersLackFile(int code, const std::string& error) {
  return code == TransferResult::kMd5Mismatch || error.starts_with("0,404");
}

}  // namespace

void DownloadFilesState::Enter(State* /*previous*/) {
  const VersionMap& patches = LauncherController::GetInstance().versionMaps().game.patch;
  // Without an installed version there is no patch to ask about, and without a server no answer: the downloads go
  // ahead, and fail with the reason when there is one.
  if (!IsGamePhase() || !ProbePatchForm(patches)) StartDownloads();
}

void DownloadFilesState::Tick() {
  if (result_ == Result::kFailed) return ApplyFailureRule(phase(), error_);
  if (result_ == Result::kPending || doneCount_ < queuedCount_) return;

  auto& controller = LauncherController::GetInstance();
  controller.downloader().ReportSpeed("done");
  if (IsGamePhase()) {
    const bool first = controller.installLog().Get(&InstallLog::firstInstall);
    controller.downloader().ReportStats(first ? "17" : "22", first ? "download_game_finish" : "update_game_finish",
                                        /*only_when_speed_known=*/true);
  }
  controller.SetState(std::make_unique<ApplyUpdateState>(phase(), std::move(plan_)));
}

void DownloadFilesState::OnFileDone(int code, const std::string& url, const std::string& error) {
  if (code >= 0) {
    ++doneCount_;
    return;
  }
  Fail({code, error, url});
  if (!ServersLackFile(code, error)) return;
  const auto file = std::ranges::find(plan_, url, &PlannedFile::requestPath);
  if (file == plan_.end() || !file->isPatch) return;
  installation_.AddToJournal({.fetchWhole = {file->path}});
  RemovePartialDownload(UpdateFolderPath(file->downloadName));
}

void DownloadFilesState::OnProbe(int code, const std::string& url, bool exists, const std::string& error) {
  if (code < 0) return Fail({code, error, url});
  LauncherController::GetInstance().flow().patchExtensionFlag = !exists;
  StartDownloads();
}

void DownloadFilesState::OnSpeedSample(double bytes_per_second) {
  LauncherController::GetInstance().downloader().AddSpeedSample(bytes_per_second);
}

VersionMap DownloadFilesState::UsablePatches() const {
  VersionMap patches = LauncherController::GetInstance().versionMaps().ForPhase(phase()).patch;
  const UpdateJournal journal = installation_.ReadJournal().value_or(UpdateJournal());
  std::erase_if(patches, [&](const auto& patch) {
    return journal.fetchWhole.contains(patch.first) || !FileExists(installation_.PatchBaseOf(patch.first));
  });
  return patches;
}

void DownloadFilesState::StartDownloads() {
  auto& controller = LauncherController::GetInstance();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  controller.downloader().UseCdnServers();
  controller.downloader().CancelAll(SpeedProfile::kGame);
  controller.downloader().ResetStats();

  plan_ = PlanDownloads(phase(), controller.versionMaps().ForPhase(phase()).update, UsablePatches(),
                        BuildPatchRequest(""), controller.flow().patchExtensionFlag);
  ClearPlaces(plan_);
  result_ = Result::kFinished;  // With the queuing, that is; a file may yet fail.
  QueueFiles(IsGamePhase() ? AdoptPreDownload(controller) : std::nullopt);
}

void DownloadFilesState::QueueFiles(const std::optional<std::string>& pre_download_folder) {
  auto& controller = LauncherController::GetInstance();
  // Files with the same content share one pre-downloaded copy, which the last of them takes.
  std::map<std::string, int> users;
  for (const PlannedFile& file : plan_) ++users[file.download.md5];

  int64_t total = 0;
  for (PlannedFile& file : plan_) {
    const std::string& md5 = file.download.md5;
    const std::string local_path = UpdateFolderPath(file.downloadName);
    if (pre_download_folder &&
        TakePreDownloadedFile(JoinPath(*pre_download_folder, md5), local_path, md5, --users[md5] > 0)) {
      // Unless the directory asks for the check now, it is left to the apply step.
      if (!controller.flow().preDlcCheck) continue;
      file.downloadVerified = HasContent(local_path, file.download);
      if (file.downloadVerified) continue;
    }
    file.downloadVerified = true;  // By the download engine.
    ++queuedCount_;
    total += file.download.size;
    QueueFile(*this, file.requestPath, local_path, file.download);
  }
  controller.downloader().SetTotalBytes(total);
}
