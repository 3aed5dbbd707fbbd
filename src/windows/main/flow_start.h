// Starts the game flow on the user's behalf.
#pragma once

#include "windows/main/flow_rules.h"

namespace MainComponents {

GameFacts GatherGameFacts();

// Starts the flow and reports why. An installation that lacks the disk space tells the user and starts nothing.
void StartGameFlow(GameAction action, bool launch_after = true);
// The same for a flow that the window starts by itself. The engine drops it unless it rests, and once the game has
// been started for the player's latest request.
void StartGameFlowUnasked(GameAction action);

}  // namespace MainComponents
