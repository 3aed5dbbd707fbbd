// Fetches the server's version map when the directory answer did not carry it.
#include "engine/states/request_remote_state.h"

#include <memory>
#include <utility>

#include "engine/launcher_controller.h"
#include "engine/states/check_version_state.h"
#include "engine/states/installation.h"
#include "engine/states/state_requests.h"
#include "engine/states/transitions.h"

void RequestRemoteState::Enter(State* /*previous*/) {
  constexpr int kPercentWhenAnswered = 95;
  auto& controller = LauncherController::GetInstance();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  RequestFromCdn(*this, Installation(phase()).MapName());
  controller.PostToMainWindow(LauncherWindowMessage::CheckProgress, 0, kPercentWhenAnswered);
}

void RequestRemoteState::Tick() {
  if (result_ == Result::kPending) return;
  if (result_ == Result::kFailed) return ApplyFailureRule(phase(), error_);
  LauncherController::GetInstance().SetState(std::make_unique<CheckVersionState>(phase()));
}

void RequestRemoteState::OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) {
  if (code < 0) return Fail({code, "Request Failed:" + error, url});

  auto& controller = LauncherController::GetInstance();
  if (std::string reason; !ParseServerMap(body, controller.versionMaps().ForPhase(phase()).remote, reason)) {
    return Fail({.errorMessage = "Load Failed:" + reason, .errorDetail = std::string(body)});
  }
  if (auto failure = Installation(phase()).StoreServerMap(body)) return Fail(std::move(*failure));

  const std::string version = ReadMapTextVersion(body);
  if (IsGamePhase()) controller.status().Set(&LauncherStatus::remoteGameVersion, version);
  if (!version.empty()) controller.flow().fetchingGameVersion = version;
  result_ = Result::kFinished;
}
