// What the main window concludes from the engine's status, and how it words progress.
#include "windows/main/flow_rules.h"

#include <gtest/gtest.h>

#include "windows/byte_size.h"
#include "windows/main/progress_text.h"

namespace MainComponents {
namespace {

using enum StateId;

LauncherStatus StatusOf(StateId id, StatePhase phase) {
  LauncherStatus status;
  status.stateId = id;
  status.phase = phase;
  return status;
}

// A complete and current installation at rest. The tests start from it and change one fact at a
// time, so each result can be traced to that fact.
GameFacts Installed() {
  GameFacts facts{.status = StatusOf(kEnterGame, StatePhase::kGame), .autoUpdate = true, .gameExeExists = true};
  facts.status.localGameVersion = facts.status.remoteGameVersion = "1_0_0";
  return facts;
}

TEST(FlowRulesTest, TellsRunningStepsFromRest) {
  // Idle and busy are not opposites. kEnterGame in the launcher phase is neither, because the game
  // phase is still to come, and kRequestPatch in the game phase is running without holding back a
  // pre-download.
  const struct {
    StateId id;
    StatePhase phase;
    bool idle, holdsPreDownload;
  } kCases[] = {{kNone, StatePhase::kLauncher, true, false},       {kPrepare, StatePhase::kLauncher, false, true},
                {kEnterGame, StatePhase::kLauncher, false, false}, {kRequestPatch, StatePhase::kGame, false, false},
                {kApplyUpdate, StatePhase::kGame, false, true},    {kEnterGame, StatePhase::kGame, true, false},
                {kException, StatePhase::kGame, true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    LauncherStatus status = StatusOf(c.id, c.phase);
    EXPECT_EQ(IsFlowIdle(status), c.idle);
    EXPECT_EQ(IsGameFlowBusy(status), c.holdsPreDownload);
    EXPECT_EQ(IsWorkRunning(status), !c.idle);
    // Merely having a pre-download step, even kIdle, counts as work. In the kNone row the answer
    // so changes from false to true.
    status.preDownloadStep = PreDownloadStep::kIdle;
    EXPECT_TRUE(IsWorkRunning(status));
  }
}

TEST(FlowRulesTest, ARunningFlowDisablesTheButton) {
  // A pause changes the text only in the game phase; in the launcher phase the button stays
  // without one.
  const struct {
    StateId id;
    StatePhase phase;
    bool paused;
    GameButtonPlan expected;
  } kCases[] = {{kCheckVersion, StatePhase::kLauncher, false, {L"", false, AssetPage::kCheck}},
                {kDownloadFiles, StatePhase::kLauncher, true, {L"", false, AssetPage::kDownload}},
                {kPrepare, StatePhase::kGame, false, {L"STRING_START_GAME", false, AssetPage::kCheck}},
                {kRequestPatch, StatePhase::kGame, false, {L"STRING_START_GAME", false, AssetPage::kDownload}},
                {kDownloadFiles, StatePhase::kGame, true, {L"STRING_DLC_PAUSED", false, AssetPage::kDownload}}};
  for (const auto& c : kCases) {
    // Every row also has an unfinished download, yet none offers to continue it: a running flow
    // takes precedence.
    const GameFacts facts{.status = StatusOf(c.id, c.phase), .downloadPaused = c.paused, .unfinishedDownload = true};
    EXPECT_EQ(PlanGameButton(facts), c.expected) << &c - kCases;
  }
}

TEST(FlowRulesTest, AtRestTheButtonOffersWhatTheInstallationNeeds) {
  // The facts pile up from step to step, which shows their order of precedence. An unfinished
  // download outranks a missing program, that outranks a newer version, and only without all three
  // is the game simply started.
  GameFacts facts = Installed();
  // The fields left out stand for no page and no automatic start.
  EXPECT_EQ(PlanGameButton(facts), (GameButtonPlan{L"STRING_START_GAME", true}));
  facts.status.remoteGameVersion = "2_0_0";
  EXPECT_EQ(PlanGameButton(facts),
            (GameButtonPlan{L"STRING_UPDATE_GAME", true, AssetPage::kNone, GameAction::kUpdate}));
  facts.gameExeExists = false;
  EXPECT_EQ(PlanGameButton(facts), (GameButtonPlan{L"STRING_GET_GAME", true, AssetPage::kSetup}));
  facts.unfinishedDownload = true;
  EXPECT_EQ(PlanGameButton(facts),
            (GameButtonPlan{L"STRING_DOWNLOAD_CONTINUE", true, AssetPage::kNone, GameAction::kContinue}));
}

TEST(FlowRulesTest, ContinuingAndUpdatingAreHeldBackByDifferentThings) {
  // An open message box holds back an update but not a continued download, and one that was ever
  // shown does the reverse. Switching autoUpdate off stops only the update. The last four rows
  // stop both.
  const struct {
    void (*change)(GameFacts&);
    bool continues, updates;
  } kCases[] = {{[](GameFacts& f) { f.autoUpdate = false; }, true, false},
                {[](GameFacts& f) { f.status.msgBoxOpen = true; }, true, false},
                {[](GameFacts& f) { f.status.msgBoxEverShown = true; }, false, true},
                {[](GameFacts& f) { f.status.errorBoxShown = true; }, false, false},
                {[](GameFacts& f) { f.status.stateId = kException; }, false, false},
                {[](GameFacts& f) { f.gameRunning = true; }, false, false},
                {[](GameFacts& f) { f.status.gameStartedForRequest = true; }, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    // Made afresh for each row, so no change carries over to the next.
    GameFacts facts = Installed();
    facts.status.remoteGameVersion = "2_0_0";
    c.change(facts);
    EXPECT_EQ(PlanGameButton(facts).automaticStart.has_value(), c.updates);
    // The same facts now offer to continue instead of to update, so one row tests both rules.
    facts.unfinishedDownload = true;
    EXPECT_EQ(PlanGameButton(facts).automaticStart.has_value(), c.continues);
  }
}

TEST(ProgressTextTest, SizesChangeUnitAtThePowersOfTwo) {
  // The unit is chosen from the exact bytes, before rounding. One byte below 1 << 20 is 1023.999
  // KB, which rounds to 1024.00KB and does not become 1.00M. Numbers shorter than five characters
  // are padded with a space. 75 << 30 needs 64 bits, hence the cast.
  const std::pair<uint64_t, const wchar_t*> kCases[] = {{0, L" 0.00KB"},
                                                        {512, L" 0.50KB"},
                                                        {(1 << 20) - 1, L"1024.00KB"},
                                                        {1 << 20, L" 1.00M"},
                                                        {1 << 30, L" 1.00G"},
                                                        {(1 << 30) - 1, L"1024.00M"},
                                                        {uint64_t{75} << 30, L"75.00G"}};
  for (const auto& [bytes, text] : kCases) EXPECT_EQ(FormatByteSize(bytes), text);
}

TEST(ProgressTextTest, TurkishPutsThePercentSignFirst) {
  // The second argument is the language type, which alone decides the side; the number itself is
  // passed through unchanged.
  EXPECT_EQ(WithPercentSign(L"42", 10), L"%42");
  EXPECT_EQ(WithPercentSign(L"42", 1), L"42%");
}

}  // namespace
}  // namespace MainComponents
