// Where the game's update rests after a failure.
#include "engine/states/exception_state.h"

#include <utility>

#include "engine/launcher_controller.h"

ExceptionState::ExceptionState(StateError error, bool retry) : retry_(retry) { Fail(std::move(error)); }

void ExceptionState::Enter(State* /*previous*/) {
  auto& controller = LauncherController::GetInstance();
  // Set before the window hears of this state, or it might restart the flow by itself.
  controller.status().Set(&LauncherStatus::errorBoxShown, true);
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  if (!retry_) return;
  ShowError(L"STRING_CANCEL", L"STRING_ERROR_RETRY", [&controller](bool retry) {
    if (retry) controller.RestartGameFlow(/*launch_after=*/true, /*honour_disable=*/true);
  });
}
