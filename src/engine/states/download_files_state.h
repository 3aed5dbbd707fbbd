// Downloads every file that is out of date, or its patch, into the update folder.
#pragma once

#include <cstddef>

#include "engine/states/download_plan.h"
#include "engine/states/installation.h"
#include "engine/states/state.h"

class DownloadFilesState final : public State {
 public:
  explicit DownloadFilesState(StatePhase phase) : State(phase), installation_(phase) {}

  StateId GetType() const override { return StateId::kDownloadFiles; }
  void Enter(State* previous) override;
  void Tick() override;
  void OnFileDone(int code, const std::string& url, const std::string& error) override;
  void OnProbe(int code, const std::string& url, bool exists, const std::string& error) override;
  void OnSpeedSample(double bytes_per_second) override;

 private:
  VersionMap UsablePatches() const;
  void StartDownloads();
  void QueueFiles(const std::optional<std::string>& pre_download_folder);

  const Installation installation_;
  DownloadPlan plan_;
  size_t queuedCount_ = 0;
  size_t doneCount_ = 0;
};
