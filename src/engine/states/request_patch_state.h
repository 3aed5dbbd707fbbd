// Fetches the list of patches for the installed version. Without one, whole files are downloaded.
#pragma once

#include "engine/states/state.h"

class RequestPatchState final : public State {
 public:
  using State::State;

  StateId GetType() const override { return StateId::kRequestPatch; }
  void Enter(State* previous) override;
  void Tick() override;
  void OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) override;
};
