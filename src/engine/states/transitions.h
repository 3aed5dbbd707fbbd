// The ways on that several steps share. Each may delete the calling state.
#pragma once

#include "engine/states/state.h"

// A failure of the game's update is shown and can be retried. After one of the launcher's own, it carries on silently
// with what it has.
void ApplyFailureRule(StatePhase phase, StateError error);

// Ends the flow in EnterGameState. When the resource archive has changed, `state` stays current until it is reloaded
// and must not ask again meanwhile.
void ComeToRest(const State& state);
