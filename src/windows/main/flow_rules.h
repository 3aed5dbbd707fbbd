// What the main window concludes from the engine's status. Nothing here acts.
#pragma once

#include <optional>
#include <string_view>

#include "windows/flow_status.h"

namespace MainComponents {

// An exit would interrupt something.
bool IsWorkRunning(const LauncherStatus& status);
// The pre-download has to wait for the update flow.
bool IsGameFlowBusy(const LauncherStatus& status);
// The progress messages are about the pre-download.
bool IsPreDownloading(const LauncherStatus& status);

// What the game button offers.
enum class GameAction { kInstall, kPlay, kContinue, kUpdate };

inline constexpr std::wstring_view kPausedTextId = L"STRING_DLC_PAUSED";

std::wstring_view TextIdOf(GameAction action);
std::optional<GameAction> ActionOf(std::wstring_view text_id);

// The pages beside the game button, by their index.
enum class AssetPage { kNone, kSetup, kDownload, kCheck };

struct GameFacts {
  LauncherStatus status{};
  bool autoUpdate = false;
  bool downloadPaused = false;
  bool gameExeExists = false;
  bool unfinishedDownload = false;
  bool gameRunning = false;
};

struct GameButtonPlan {
  std::wstring_view textId;  // Empty to keep the label.
  bool enabled = false;
  AssetPage page = AssetPage::kNone;
  std::optional<GameAction> automaticStart{};

  bool operator==(const GameButtonPlan&) const = default;
};

// Whether a pending update would start by itself.
bool MayUpdateAutomatically(const GameFacts& facts);
GameButtonPlan PlanGameButton(const GameFacts& facts);

}  // namespace MainComponents
