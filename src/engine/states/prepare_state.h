// The first step of either phase: describes what is installed and asks the directory service.
#pragma once

#include "engine/states/state.h"

class PrepareState final : public State {
 public:
  explicit PrepareState(StatePhase phase) : State(phase) {}

  StateId GetType() const override { return StateId::kPrepare; }
  void Enter(State* previous) override;
  void Tick() override;
  void Exit(State* next) override;
};
