// Turns the downloads into installed files, and then makes the server's map the installed one.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/apply_list.h"
#include "engine/states/download_plan.h"
#include "engine/states/installation.h"
#include "engine/states/state.h"

int ApplyProgressPercent(size_t files_left, size_t files_to_apply);

class ApplyUpdateState final : public State {
 public:
  // Every download of `plan` is in the update folder.
  ApplyUpdateState(StatePhase phase, DownloadPlan plan);

  StateId GetType() const override { return StateId::kApplyUpdate; }
  void Enter(State* previous) override;
  void Tick() override;

 private:
  void ApplyLauncherUpdate();
  void StartGameUpdate();
  void ApplyGameSlice();
  void FinishGameUpdate();
  bool ApplyFile(const PlannedFile& file, bool defer);
  bool Install(const PlannedFile& file, bool staged);
  void Finish(std::set<std::string> deferred);

  const Installation installation_;
  const DownloadPlan plan_;
  size_t nextFile_ = 0;
  std::vector<std::string> failedFiles_;  // The path, followed by "(code)" when its patch failed.
  std::set<std::string> failedPatches_;
  ApplyList applyList_;
};
