// Fetches the next game version before its release, beside the update flow.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/states/state.h"

// Lives in the controller's second slot, is never handed to SetState, and removes itself when it is done. The files go
// into a folder named after the version, each under its digest, where DownloadFilesState later looks for them.
class PreDownloadState final : public State {
 public:
  StateId GetType() const override { return StateId::kPreDownload; }
  PreDownloadStep step() const { return step_; }

  void Enter(State* previous) override;
  void Tick() override;
  void Exit(State* next) override;
  void OnFileDone(int code, const std::string& url, const std::string& error) override;
  void OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) override;
  void OnProbe(int code, const std::string& url, bool exists, const std::string& error) override;
  void OnSpeedSample(double bytes_per_second) override;

 private:
  void SetStep(PreDownloadStep step);
  // The next tick performs `step`.
  void GoTo(PreDownloadStep step);
  // Without a message the pre-download ends silently.
  void Abort(StateError error);

  void PerformStep();
  void HandleDirectoryAnswer(std::string_view body);
  void HandleRemoteMap(std::string_view body);
  void StartFiles();
  void CheckFinished();
  void Finish();
  void HandleFailure();
  std::string TargetPath(std::string_view name) const;

  PreDownloadStep step_ = PreDownloadStep::kIdle;
  // The background check changes the engine's list between two steps, so each step sets it again.
  std::vector<std::string> servers_;
  std::string target_;
  size_t filesLeft_ = 0;
  bool updatesFound_ = false;  // The version differs from the installed game and is not downloaded yet.
};
