// Where every run of the flow comes to rest: starts the game if asked to, and keeps an eye on the servers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/states/state.h"

// In milliseconds.
struct RestingPeriods {
  uint32_t contentReloadPeriod = 0;
  uint32_t launcherCheckPeriod = 0;
  uint32_t preDownloadCheckPeriod = 0;

  bool operator==(const RestingPeriods&) const = default;
};

RestingPeriods ChooseRestingPeriods(const GateConfig& gate);

// A game-phase state, whichever phase led to it.
class EnterGameState final : public State {
 public:
  StateId GetType() const override { return StateId::kEnterGame; }
  void Enter(State* previous) override;
  void Tick() override;
  void OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) override;

 private:
  // The answer that the background check waits for. Each one leads to the next request, all within one tick.
  enum class BackgroundCheckStep { kIdle, kPreDownloadQuery, kDirectory, kRemoteGameMap, kPreDownloadMap, kPatchList };

  void OnPreDownloadAnswer(std::string_view body);
  void OnDirectoryAnswer(std::string_view body);
  void OnRemoteGameMap(std::string_view body);
  void OnPreDownloadMap(std::string_view body);
  void OnPreDownloadPatchList(int code, std::string_view body);
  void DecidePreDownload();
  void Ask(BackgroundCheckStep step, const std::vector<std::string>& servers, const std::string& path);

  RestingPeriods periods_;
  uint32_t lastLauncherCheck_ = 0;
  std::optional<uint32_t> lastPreDownloadCheck_;
  BackgroundCheckStep backgroundStep_ = BackgroundCheckStep::kIdle;
  std::vector<std::string> preDownloadServers_;
};
