// Fetches the next game version before its release, beside the update flow.
#include "engine/states/pre_download_state.h"

#include <algorithm>
#include <utility>

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "engine/pre_download_folders.h"
#include "engine/server_lists.h"
#include "engine/states/directory_answer.h"
#include "engine/states/installation.h"
#include "engine/states/pre_download_offer.h"
#include "engine/states/state_requests.h"
#include "services/download/downloader.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

namespace {

// Support knows this text; the number is that of the step "failed".
constexpr char kRequestFailed[] = "PreDlc Request:7 Failed:";

std::string DescribeRefusal(VersionComparison comparison) {
  constexpr std::pair<VersionComparison, const wchar_t*> kTexts[] = {
      {VersionComparison::kOutdated, L"STRING_ERROR_DLC_OUTDATED"},
      {VersionComparison::kNotNewer, L"STRING_ERROR_DLC_LAST"},
      {VersionComparison::kAheadOfLatest, L"STRING_ERROR_DLC_FIRST"},
  };
  for (const auto& [refusal, text_id] : kTexts) {
    if (refusal == comparison) return base::WideToUtf8(LauncherController::GetInstance().frontEnd().GetText(text_id));
  }
  return "PreDlc check failed:" + std::to_string(static_cast<int>(comparison));
}

bool IsUpdateRunning() {
  const State* state = LauncherController::GetInstance().currentState();
  return state && IsBusy(state->GetType());
}

}  // namespace

void PreDownloadState::Enter(State* /*previous*/) {
  MakeDirsA(GetPreDownloadDirA());
  GoTo(PreDownloadStep::kPreDownloadQuery);
  ShowPreDownloadPanel(PreDlcPanelId::kDownloading);
}

void PreDownloadState::Tick() {
  // Started just after an update began, it would cancel that update's transfers.
  if (IsUpdateRunning()) return;
  switch (std::exchange(result_, Result::kPending)) {
    case Result::kFinished:
      return PerformStep();
    case Result::kFailed:
      return HandleFailure();
    case Result::kPending:
      if (step_ == PreDownloadStep::kDownloading) CheckFinished();
  }
}

void PreDownloadState::Exit(State* /*next*/) {
  if (step_ == PreDownloadStep::kDownloading) {
    LauncherController::GetInstance().downloader().CancelAll(SpeedProfile::kPreDownload);
  }
  step_ = PreDownloadStep::kIdle;
}

void PreDownloadState::OnFileDone(int code, const std::string& url, const std::string& error) {
  // Only the first failure counts, and nothing that an earlier pre-download has left running.
  if (step_ != PreDownloadStep::kDownloading || filesLeft_ == 0) return;
  if (code < 0) return Abort({code, error, url});
  --filesLeft_;
}

void PreDownloadState::OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) {
  if (step_ == PreDownloadStep::kPreDownloadQuery) {
    std::string reason;
    const bool has_servers = code >= 0 && ParsePcAddrList(body, servers_, reason);
    return GoTo(has_servers ? PreDownloadStep::kVersionMap : PreDownloadStep::kDirectoryQuery);
  }
  if (step_ == PreDownloadStep::kPatchList) {
    LauncherController::GetInstance().versionMaps().preDownload.patch = ReadPatchList(code, body);
    return GoTo(PreDownloadStep::kDownloading);
  }
  if (code < 0) return Abort({code, kRequestFailed + error, url});
  if (step_ == PreDownloadStep::kDirectoryQuery) return HandleDirectoryAnswer(body);
  if (step_ == PreDownloadStep::kVersionMap) return HandleRemoteMap(body);
  Abort({.errorMessage = kRequestFailed + std::string(" unknown"), .errorDetail = url});
}

void PreDownloadState::OnProbe(int code, const std::string& url, bool exists, const std::string& error) {
  if (code < 0) return Abort({code, error, url});
  LauncherController::GetInstance().flow().patchExtensionFlag = !exists;
  StartFiles();
}

void PreDownloadState::OnSpeedSample(double bytes_per_second) {
  LauncherController::GetInstance().downloader().AddSpeedSample(bytes_per_second);
}

void PreDownloadState::SetStep(PreDownloadStep step) {
  step_ = step;
  LauncherController::GetInstance().status().Set(&LauncherStatus::preDownloadStep, step);
}

void PreDownloadState::GoTo(PreDownloadStep step) {
  SetStep(step);
  result_ = Result::kFinished;
}

void PreDownloadState::Abort(StateError error) {
  SetStep(PreDownloadStep::kFailed);
  Fail(std::move(error));
}

void PreDownloadState::PerformStep() {
  if (step_ == PreDownloadStep::kPreDownloadQuery) return RequestFromDirectory(*this, BuildPreDownloadRequest());
  if (step_ == PreDownloadStep::kDirectoryQuery) return RequestFromDirectory(*this, BuildGateRequest());
  if (step_ == PreDownloadStep::kFinish) return Finish();

  auto& controller = LauncherController::GetInstance();
  controller.downloader().SetCdnList(servers_);
  if (step_ == PreDownloadStep::kVersionMap) return RequestFromCdn(*this, kGameMapFile);
  if (step_ == PreDownloadStep::kPatchList) return RequestFromCdn(*this, BuildPatchRequest(kPatchListFile));

  // Until the probe's answer has queued the files, none being left must not pass for all being there.
  result_ = Result::kFinished;
  if (!ProbePatchForm(controller.versionMaps().preDownload.patch)) StartFiles();
}

void PreDownloadState::HandleDirectoryAnswer(std::string_view body) {
  std::vector<std::string> cdn_servers;
  std::string error;
  if (!ParseDlcDirectory(body, cdn_servers, servers_, error, /*with_pre_download=*/true)) {
    return Abort({.errorMessage = "PreDlc parse gate dlcAddr Failed:" + error, .errorDetail = std::string(body)});
  }
  servers_.empty() ? Abort({}) : GoTo(PreDownloadStep::kVersionMap);
}

void PreDownloadState::HandleRemoteMap(std::string_view body) {
  auto& controller = LauncherController::GetInstance();
  VersionMapSet& maps = controller.versionMaps().preDownload;
  if (std::string error; !ParseVersionMap(body, maps.remote, error)) {
    return Abort({.errorMessage = "PreDlc parse remote Failed: :" + error, .errorDetail = std::string(body)});
  }
  target_ = ReadMapTextVersion(body);
  const VersionComparison comparison = JudgePreDownloadTarget(target_);
  if (comparison != VersionComparison::kNewer) return Abort({.errorMessage = DescribeRefusal(comparison)});

  controller.status().Set(&LauncherStatus::preDownloadTarget, target_);
  MakeDirsA(TargetPath(""));
  const bool wanted = controller.status().Get(&LauncherStatus::preDownloadWanted);
  const std::string map_path = TargetPath(kTmpPreDownloadMapFile);
  if (wanted && !WriteStringToFileA(map_path, body)) return Abort(WriteFailure(map_path));

  ComparePreDownloadWithGame();
  updatesFound_ = !maps.update.empty();
  if (!updatesFound_ || !wanted) return GoTo(PreDownloadStep::kFinish);
  maps.patch.clear();
  GoTo(PatchesPossible() ? PreDownloadStep::kPatchList : PreDownloadStep::kDownloading);
}

void PreDownloadState::StartFiles() {
  Downloader& downloader = LauncherController::GetInstance().downloader();
  downloader.UseCdnServers();
  downloader.CancelAll(SpeedProfile::kPreDownload);
  downloader.ResetStats();

  const DownloadPlan plan = PlanPreDownload(BuildPatchRequest(""));
  result_ = Result::kPending;
  filesLeft_ = plan.size();
  for (const PlannedFile& file : plan) QueueFile(*this, file.requestPath, TargetPath(file.download.md5), file.download);
  downloader.SetTotalBytes(DownloadSize(plan));
  ShowPreDownloadPanel(PreDlcPanelId::kDownloading, 1);
  TellGameOfPreDownload(GamePreDlcCode::kDownloading);
}

void PreDownloadState::CheckFinished() {
  if (filesLeft_ > 0) return;
  const std::string map_path = TargetPath(kPreDownloadMapFile);
  if (!MoveFileAtomically(TargetPath(kTmpPreDownloadMapFile), map_path)) return Abort(WriteFailure(map_path));
  updatesFound_ = false;
  GoTo(PreDownloadStep::kFinish);
  LauncherController::GetInstance().downloader().ReportSpeed("done");
}

void PreDownloadState::Finish() {
  auto& controller = LauncherController::GetInstance();
  SetStep(PreDownloadStep::kIdle);
  controller.status().Set(&LauncherStatus::preDownloadWanted, false);
  if (updatesFound_) {
    ShowPreDownloadPanel(PreDlcPanelId::kAvailable);
  } else {
    std::vector<std::string>& folders = controller.flow().preDownloadFolders;
    if (std::ranges::find(folders, target_) == folders.end()) folders.push_back(target_);
    ShowPreDownloadPanel(PreDlcPanelId::kFinished);
    TellGameOfPreDownload(GamePreDlcCode::kFinished);
  }
  controller.EndPreDownload();
}

void PreDownloadState::HandleFailure() {
  auto& controller = LauncherController::GetInstance();
  SetStep(PreDownloadStep::kIdle);
  controller.status().Set(&LauncherStatus::preDownloadWanted, false);
  ShowPreDownloadPanel(PreDlcPanelId::kNone);
  if (error_.errorMessage.empty()) return controller.EndPreDownload();
  ShowError({}, L"STRING_CONFIRM", [&controller](bool) { controller.StopPreDownload(); });
}

std::string PreDownloadState::TargetPath(std::string_view name) const { return PreDownloadFilePath(target_, name); }
