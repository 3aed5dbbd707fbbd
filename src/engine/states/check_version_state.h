// Compares what is installed with the server's map and decides whether anything has to be fetched.
#pragma once

#include <string>
#include <vector>

#include "engine/states/state.h"

class CheckVersionState final : public State {
 public:
  using State::State;

  StateId GetType() const override { return StateId::kCheckVersion; }
  void Enter(State* previous) override;
  void Tick() override;

 private:
  void RemoveDroppedArchive();
  void StartUpdate();

  std::vector<std::string> localOnlyFiles_;
};
