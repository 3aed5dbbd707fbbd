// The first step of either phase: describes what is installed and asks the directory service.
#pragma once

#include <list>
#include <string>

#include "engine/states/installation.h"
#include "engine/states/state.h"
#include "engine/version_map.h"

// Hashing takes the progress bar from 0 to 90.
int HashProgressPercent(size_t files_left, size_t files_queued);

class PrepareState final : public State {
 public:
  explicit PrepareState(StatePhase phase) : State(phase), installation_(phase) {}

  StateId GetType() const override { return StateId::kPrepare; }
  void Enter(State* previous) override;
  void Tick() override;
  void OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) override;

 private:
  VersionMap& LocalMap() const;
  void PrepareLauncherCheck();
  void PrepareGameCheck();
  bool LoadInstalledMap(std::set<std::string> touched);
  void Distrust(const std::string& entry);
  void QueueFolder(const std::string& folder, const std::list<std::string>& skip_names);
  bool HashFile(const std::string& entry);
  void RecordUnpatchableFiles();

  void OnLauncherDirectory(std::string_view body);
  void OnGameDirectory(std::string_view body);

  const Installation installation_;
  bool remoteMapCarried_ = false;
  std::list<std::string> hashQueue_;  // Paths as the map has them.
  size_t hashTotal_ = 0;
  UpdateJournal journal_;
  VersionMap distrusted_;  // What the installed map says of the files that are hashed all the same.
};
