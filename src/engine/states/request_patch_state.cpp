// Fetches the list of patches for the installed version.
#include "engine/states/request_patch_state.h"

#include <memory>

#include "engine/launcher_controller.h"
#include "engine/states/download_files_state.h"
#include "engine/states/download_plan.h"
#include "engine/states/state_requests.h"

void RequestPatchState::Enter(State* /*previous*/) { RequestFromCdn(*this, BuildPatchRequest(kPatchListFile)); }

void RequestPatchState::Tick() {
  if (result_ == Result::kPending) return;
  LauncherController::GetInstance().SetState(std::make_unique<DownloadFilesState>(phase()));
}

void RequestPatchState::OnResponse(int code, const std::string& /*url*/, std::string_view body,
                                   const std::string& /*error*/) {
  LauncherController::GetInstance().versionMaps().ForPhase(phase()).patch = ReadPatchList(code, body);
  result_ = Result::kFinished;
}
