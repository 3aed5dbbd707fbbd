// Compares what is installed with the server's map and decides whether anything has to be fetched.
#include "engine/states/check_version_state.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/apply_list.h"
#include "engine/engine_threads.h"
#include "engine/launcher_controller.h"
#include "engine/states/deferred_files.h"
#include "engine/states/download_files_state.h"
#include "engine/states/exception_state.h"
#include "engine/states/installation.h"
#include "engine/states/request_patch_state.h"
#include "engine/states/transitions.h"
#include "services/files/file_io.h"
#include "services/system/self_update.h"

namespace {

// The files of an interrupted apply need no thought here: PrepareState has hashed them, so those that are in place
// already compare as equal and all others as different, whatever the installed map says.
void RemoveOutdatedApplyList() {
  const std::string path = UpdateFolderPath(kApplyListFile);
  const std::string version = LauncherController::GetInstance().status().Get(&LauncherStatus::remoteGameVersion);
  if (ApplyList list; ReadApplyList(path, list) && list.version != version) RemoveFile(path);
}

void StartFetching(StatePhase phase, bool try_patches) {
  auto& controller = LauncherController::GetInstance();
  if (try_patches) return controller.SetState(std::make_unique<RequestPatchState>(phase));
  controller.SetState(std::make_unique<DownloadFilesState>(phase));
}

}  // namespace

void CheckVersionState::Enter(State* /*previous*/) {
  constexpr int kPercentWhenCompared = 100;
  auto& controller = LauncherController::GetInstance();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  VersionMapSet& maps = controller.versionMaps().ForPhase(phase());
  DiffVersionMaps(maps.local, maps.remote, maps.update, localOnlyFiles_);
  // The game never brings its own launcher, and the download would overwrite a self-update that is waiting.
  if (IsGamePhase()) maps.update.erase(kLauncherExecutableName);
  controller.PostToMainWindow(LauncherWindowMessage::CheckProgress, 0, kPercentWhenCompared);
  result_ = Result::kFinished;
}

void CheckVersionState::Tick() {
  if (std::exchange(result_, Result::kPending) == Result::kPending) return;

  const VersionMapSet& maps = LauncherController::GetInstance().versionMaps().ForPhase(phase());
  if (IsGamePhase()) {
    RemoveOutdatedApplyList();
  } else {
    if (!WithdrawOutdatedDownloads(maps.remote)) return ApplyFailureRule(phase(), {});
    RemoveDroppedArchive();
  }

  if (!maps.update.empty()) return StartUpdate();
  const std::optional<StateError> failure = Installation(phase()).PromoteServerMap();
  if (failure && IsGamePhase()) return ApplyFailureRule(phase(), *failure);
  ComeToRest(*this);
}

// Without an archive of its own the launcher goes back to the one that is built in.
void CheckVersionState::RemoveDroppedArchive() {
  if (std::ranges::find(localOnlyFiles_, kResourceArchiveName) == localOnlyFiles_.end()) return;
  const Installation launcher(phase());
  const std::string archive = launcher.PathOf(kResourceArchiveName);
  // The installed map goes on listing it if the update fails.
  if (!FileExists(archive) || launcher.AddToJournal({.touched = {kResourceArchiveName}}).has_value()) return;
  if (RemoveFile(archive)) LauncherController::GetInstance().flow().resourcesReload = ResourcesReload::kRemoved;
}

void CheckVersionState::StartUpdate() {
  auto& controller = LauncherController::GetInstance();
  controller.versionMaps().ForPhase(phase()).patch.clear();
  const bool try_patches = PatchesPossible();
  if (!IsGamePhase()) return StartFetching(phase(), try_patches);

  // The answer counts only while the flow still waits for it.
  auto waiting = std::make_unique<ExceptionState>(StateError(), /*retry=*/false);
  const auto go_on = waiting->ToWeakCallback([try_patches] { StartFetching(StatePhase::kGame, try_patches); });
  const bool enough_space = controller.CheckSpaceForDownload([go_on](int answer) {
    if (answer != kAnswerNo) PostToWorker(go_on);
  });
  if (enough_space) return StartFetching(phase(), try_patches);
  controller.SetState(std::move(waiting));
}
