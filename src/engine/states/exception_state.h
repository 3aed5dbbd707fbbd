// Where the game's update rests after a failure, until the user starts it again.
#pragma once

#include "engine/states/state.h"

class ExceptionState final : public State {
 public:
  // Without `retry` nothing is shown: the state only waits for the answer to a prompt that is already open.
  ExceptionState(StateError error, bool retry);

  StateId GetType() const override { return StateId::kException; }
  void Enter(State* previous) override;
  void Tick() override {}

 private:
  const bool retry_;
};
