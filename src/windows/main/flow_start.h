// Starts the game flow on the user's behalf.
#pragma once

#include "windows/main/flow_rules.h"

namespace MainComponents {

GameFacts GatherGameFacts();

// Starts the flow and reports why. An installation that lacks the disk space tells the user and starts nothing.
void StartGameFlow(GameAction action, bool launch_after = true);

}  // namespace MainComponents
