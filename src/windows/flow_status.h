// What the windows ask of the update flow before they offer to restart it or to move the game.
#pragma once

#include "engine/launcher_status.h"

// The game's files are being checked or changed.
inline bool IsUpdatingGame(const LauncherStatus& status) {
  return status.phase == StatePhase::kGame && IsBusy(status.stateId);
}

// Neither the launcher's own check nor a step of the game's update is running.
inline bool IsFlowIdle(const LauncherStatus& status) {
  return status.stateId == StateId::kNone || (status.phase == StatePhase::kGame && !IsBusy(status.stateId));
}
