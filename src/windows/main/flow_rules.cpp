// What the main window concludes from the engine's status. Nothing here acts.
#include "windows/main/flow_rules.h"

#include <algorithm>
#include <iterator>

namespace MainComponents {
namespace {

// In the order of GameAction.
constexpr std::wstring_view kActionTextIds[] = {L"STRING_GET_GAME", L"STRING_START_GAME", L"STRING_DOWNLOAD_CONTINUE",
                                                L"STRING_UPDATE_GAME"};

// A failed flow counts even before its box is announced, or a refresh in that moment would restart it unasked. A game
// that has been started for the player's latest request counts as running, even after it has ended: the player who
// quits must not have it start again.
bool MayStartUnasked(const GameFacts& facts) {
  return !facts.status.errorBoxShown && facts.status.stateId != StateId::kException && !facts.gameRunning &&
         !facts.status.gameStartedForRequest;
}

GameButtonPlan Offer(GameAction action, bool start_now = false) {
  return {.textId = TextIdOf(action),
          .enabled = true,
          .page = action == GameAction::kInstall ? AssetPage::kSetup : AssetPage::kNone,
          .automaticStart = start_now ? std::optional(action) : std::nullopt};
}

GameButtonPlan PlanWhileIdle(const GameFacts& facts) {
  if (facts.unfinishedDownload) {
    return Offer(GameAction::kContinue, MayStartUnasked(facts) && !facts.status.msgBoxEverShown);
  }
  if (!facts.gameExeExists) return Offer(GameAction::kInstall);
  if (facts.status.GameUpdatePending()) return Offer(GameAction::kUpdate, MayUpdateAutomatically(facts));
  return Offer(GameAction::kPlay);
}

}  // namespace

bool IsWorkRunning(const LauncherStatus& status) { return !IsFlowIdle(status) || status.preDownloadStep.has_value(); }

bool IsGameFlowBusy(const LauncherStatus& status) {
  return IsBusy(status.stateId) && status.stateId != StateId::kRequestPatch;
}

bool IsPreDownloading(const LauncherStatus& status) { return status.preDownloadStep == PreDownloadStep::kDownloading; }

std::wstring_view TextIdOf(GameAction action) { return kActionTextIds[static_cast<int>(action)]; }

std::optional<GameAction> ActionOf(std::wstring_view text_id) {
  const auto found = std::ranges::find(kActionTextIds, text_id);
  if (found == std::end(kActionTextIds)) return std::nullopt;
  return static_cast<GameAction>(found - std::begin(kActionTextIds));
}

bool MayUpdateAutomatically(const GameFacts& facts) {
  return facts.autoUpdate && !facts.status.msgBoxOpen && MayStartUnasked(facts);
}

GameButtonPlan PlanGameButton(const GameFacts& facts) {
  if (IsFlowIdle(facts.status)) return PlanWhileIdle(facts);

  GameButtonPlan plan;
  plan.page = facts.status.stateId <= StateId::kCheckVersion ? AssetPage::kCheck : AssetPage::kDownload;
  if (facts.status.phase == StatePhase::kGame) {
    plan.textId = facts.downloadPaused ? kPausedTextId : TextIdOf(GameAction::kPlay);
  }
  return plan;
}

}  // namespace MainComponents
