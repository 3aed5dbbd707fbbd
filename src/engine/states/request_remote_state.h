// Fetches the server's version map when the directory answer did not carry it.
#pragma once

#include "engine/states/state.h"

class RequestRemoteState final : public State {
 public:
  using State::State;

  StateId GetType() const override { return StateId::kRequestRemote; }
  void Enter(State* previous) override;
  void Tick() override;
  void OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) override;
};
