// The ways on that several steps share.
#include "engine/states/transitions.h"

#include <memory>
#include <utility>

#include "engine/launcher_controller.h"
#include "engine/states/enter_game_state.h"
#include "engine/states/exception_state.h"

namespace {

void EnterGame() { LauncherController::GetInstance().SetState(std::make_unique<EnterGameState>()); }

}  // namespace

void ApplyFailureRule(StatePhase phase, StateError error) {
  if (phase == StatePhase::kLauncher) return EnterGame();
  LauncherController::GetInstance().SetState(std::make_unique<ExceptionState>(std::move(error), /*retry=*/true));
}

void ComeToRest(const State& state) {
  auto& controller = LauncherController::GetInstance();
  if (controller.flow().resourcesReload == ResourcesReload::kNone) return EnterGame();
  // Bound to the state: a flow that was restarted during the reload must not be cut short, or it would start a game
  // that it has not updated yet.
  controller.ReloadResources(state.ToWeakCallback(&EnterGame));
}
