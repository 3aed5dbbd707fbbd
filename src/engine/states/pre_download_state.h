// Fetches the next game version before its release, beside the update flow.
#pragma once

#include "engine/states/state.h"

// Lives in the controller's second slot and is never handed to SetState.
class PreDownloadState final : public State {
 public:
  StateId GetType() const override { return StateId::kPreDownload; }
  PreDownloadStep step() const { return step_; }

  void Enter(State* previous) override;
  void Tick() override;
  void Exit(State* next) override;

 private:
  PreDownloadStep step_ = PreDownloadStep::kIdle;
};
