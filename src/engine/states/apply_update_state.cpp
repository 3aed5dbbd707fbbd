// Turns the downloads into installed files, and then makes the server's map the installed one.
#include "engine/states/apply_update_state.h"

#include <utility>

#include "engine/launcher_controller.h"
#include "engine/states/deferred_files.h"
#include "engine/states/file_staging.h"
#include "engine/states/transitions.h"
#include "services/download/downloader.h"
#include "services/files/file_io.h"
#include "services/system/quit_requested.h"

namespace {

// No further file is started after this, so that the worker gets round to its other duties.
constexpr uint32_t kSliceMilliseconds = 1000;

// The replacement process looks for a file under its own name.
bool LeaveWaiting(const PlannedFile& file, bool staged) {
  return !staged || file.stagedName == file.path ||
         MoveFileAtomically(UpdateFolderPath(file.stagedName), UpdateFolderPath(file.path));
}

}  // namespace

int ApplyProgressPercent(size_t files_left, size_t files_to_apply) {
  constexpr float kAll = 100;
  return static_cast<int>(kAll - static_cast<float>(files_left) * kAll / static_cast<float>(files_to_apply));
}

ApplyUpdateState::ApplyUpdateState(StatePhase phase, DownloadPlan plan)
    : State(phase), installation_(phase), plan_(std::move(plan)) {}

void ApplyUpdateState::Enter(State* /*previous*/) {
  auto& controller = LauncherController::GetInstance();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  QuitRequested = false;

  UpdateJournal journal;
  for (const PlannedFile& file : plan_) journal.touched.insert(file.path);
  // The comparison has left the files that the release drops. A new one may take the place of any of them.
  for (const auto& [path, content] : controller.versionMaps().ForPhase(phase()).local) journal.touched.insert(path);
  if (auto failure = installation_.AddToJournal(journal)) return Fail(std::move(*failure));
  IsGamePhase() ? StartGameUpdate() : ApplyLauncherUpdate();
}

void ApplyUpdateState::Tick() {
  if (IsGamePhase() && result_ == Result::kFailed) return ApplyFailureRule(phase(), error_);
  if (IsGamePhase() && result_ == Result::kPending && nextFile_ < plan_.size()) return ApplyGameSlice();
  // The launcher goes on after a failure too, with whatever could be installed.
  if (std::exchange(result_, Result::kPending) != Result::kPending) ComeToRest(*this);
}

void ApplyUpdateState::ApplyLauncherUpdate() {
  auto& controller = LauncherController::GetInstance();
  controller.status().Set(&LauncherStatus::launcherUpdatePending, false);

  std::set<std::string> deferred;
  for (const PlannedFile& file : plan_) {
    const LauncherFileKind kind = ClassifyLauncherFile(file.path);
    const bool defer = kind != LauncherFileKind::kOrdinary;
    if (!ApplyFile(file, defer)) continue;
    if (file.path == kResourceArchiveName) controller.flow().resourcesReload = ResourcesReload::kInstalled;
    // One that turned out to be installed already has left nothing to wait for.
    if (!defer || !FileExists(UpdateFolderPath(file.path))) continue;
    if (kind == LauncherFileKind::kExecutable) {
      controller.status().Set(&LauncherStatus::launcherUpdatePending, true);
      controller.flow().updatePromptArmed = true;
    } else {
      deferred.insert(file.path);
    }
  }

  // All or nothing: half of a new browser runtime is worse than the old one.
  if (failedFiles_.empty() && !DeferFiles(deferred)) failedFiles_.assign(deferred.begin(), deferred.end());
  Finish(std::move(deferred));
}

void ApplyUpdateState::StartGameUpdate() {
  auto& controller = LauncherController::GetInstance();
  const std::string version = controller.status().Get(&LauncherStatus::remoteGameVersion);
  if (!ReadApplyList(UpdateFolderPath(kApplyListFile), applyList_) || applyList_.version != version) {
    applyList_ = {version, {}};
  }
  controller.PostToMainWindow(LauncherWindowMessage::CheckProgress, 0, 0);
  if (plan_.empty()) FinishGameUpdate();
}

void ApplyUpdateState::ApplyGameSlice() {
  if (QuitRequested) return;
  auto& controller = LauncherController::GetInstance();
  const uint32_t start = controller.TickCount();
  do {
    const PlannedFile& file = plan_[nextFile_++];
    if (!ApplyFile(file, /*defer=*/false)) continue;
    applyList_.fileList.push_back(file.path);
    controller.PostToMainWindow(LauncherWindowMessage::CheckProgress, 0,
                                ApplyProgressPercent(plan_.size() - nextFile_, plan_.size()));
  } while (nextFile_ < plan_.size() && !QuitRequested && controller.TickCount() - start < kSliceMilliseconds);

  WriteApplyList(UpdateFolderPath(kApplyListFile), applyList_);
  if (nextFile_ == plan_.size()) FinishGameUpdate();
}

void ApplyUpdateState::FinishGameUpdate() {
  Finish({});
  auto& controller = LauncherController::GetInstance();
  if (result_ == Result::kFinished && !controller.installLog().Get(&InstallLog::firstInstall)) {
    controller.downloader().ReportStats("23", "apply_update_game_success", /*only_when_speed_known=*/false);
  }
}

// With `defer` the new file stays in the update folder. A failure is recorded and does not stop the others.
bool ApplyUpdateState::ApplyFile(const PlannedFile& file, bool defer) {
  using Outcome = StagingResult::Outcome;
  const auto [outcome, patch_error] =
      StageFile(file, installation_, LauncherController::GetInstance().flow().patchOption);
  if (outcome == Outcome::kPatchFailed) {
    failedFiles_.push_back(file.path + "(" + std::to_string(patch_error) + ")");
    if (!QuitRequested) failedPatches_.insert(file.path);
    return false;
  }
  const bool staged = outcome == Outcome::kReady;
  if (outcome == Outcome::kDamaged || !(defer ? LeaveWaiting(file, staged) : Install(file, staged))) {
    failedFiles_.push_back(file.path);
    return false;
  }
  if (file.isPatch) RemoveFile(UpdateFolderPath(file.downloadName));
  return true;
}

bool ApplyUpdateState::Install(const PlannedFile& file, bool staged) {
  if (staged && !installation_.MoveIn(UpdateFolderPath(file.stagedName), file.path)) return false;
  const std::optional<std::string> alias = installation_.AliasOf(file.path);
  return !alias || CopyFileAtomically(installation_.PathOf(file.path), *alias);
}

void ApplyUpdateState::Finish(std::set<std::string> deferred) {
  if (!failedFiles_.empty()) {
    installation_.AddToJournal({.fetchWhole = failedPatches_});
    std::string detail;
    for (const std::string& item : failedFiles_) detail += " " + item;
    return Fail({.errorMessage = "Apply Failed", .errorDetail = detail + " "});
  }
  if (auto failure = installation_.PromoteServerMap(std::move(deferred))) return Fail(std::move(*failure));
  result_ = Result::kFinished;
}
