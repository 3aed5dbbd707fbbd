// The pre-download's panels, and what the game hears of them.
#include "main_form_fixture.h"

namespace test {
namespace {

// Drives the pre-download panels of the main window and compares what they show with what the game
// is told. Each test begins with StartWithOffer, which ends with the available panel on screen.
// From there a test either clicks through the real flow against a stalled download, or posts the
// panel and progress messages itself with ShowPanel and Tell. Ask then queries from the game's
// side, so one panel state can be checked at both ends.
class PreDownloadAreaTest : public MainFormTest {
 protected:
  PreDownloadAreaTest() { Install(Game("10077_1_0")); }

  void StartWithOffer() {
    publisher_.Publish(Product::kPreDownload, Game("10078_0_0"));
    // The stall keeps the download from finishing until ClearFaults, so a test can pause and
    // resume it without a race.
    publisher_.AddFault({.match = std::string("predownload/") + kDataFile, .stallAfter = 1000});
    Start();
    Await([this] { return ShownPanel() == PreDlcPanelId::kAvailable; });
  }

  // The argument changes what a panel says: kDownloading with 0 shows the asset check title, and
  // kKeep with -1 shows the paused title.
  void ShowPanel(PreDlcPanelId panel, int argument = 0) {
    Tell(Message::PreDlcPanel, static_cast<WPARAM>(panel), argument);
  }

  // Has the game ask, and returns the next message that it gets.
  GameMessage Ask(Message query) {
    // Messages still under way must arrive before the count is taken, or one of them would be
    // returned as the reply.
    Flush();
    const size_t before = game_.Messages().size();
    game_.Ask(static_cast<UINT>(query));
    Await([&] { return game_.Messages().size() > before; });
    return game_.Messages()[before];
  }

  static GameMessage State(GamePreDlcCode code) { return {2527, 0, static_cast<int>(code)}; }
};

TEST_F(PreDownloadAreaTest, IsAcceptedPausedResumedAndFinished) {
  StartWithOffer();
  Click(Center(OnPanel(L"text_title")));
  UseDialog(L"PreDlcForm");
  AnswerDialog(L"btn_confirm");
  // The panel alone is not enough, because kDownloading is also shown during the asset check,
  // under another title.
  Await([this] {
    return ShownPanel() == PreDlcPanelId::kDownloading &&
           OnPanel(L"text_title").GetText() == Text(L"STRING_PREDLC_DOWNLOAD");
  });

  Click(Center(OnPanel(L"text_info")));
  Await([this] { return OnPanel(L"text_title").GetText() == Text(L"STRING_PREDLC_PAUSE"); });
  EXPECT_TRUE(controller().Snapshot().preDownloadPausedByUser);
  // Pausing the pre-download leaves the installed game startable.
  EXPECT_EQ(GameButton().GetTextId(), L"STRING_START_GAME");

  Click(Center(OnPanel(L"btn_download_ctrl")));
  Await([this] { return OnPanel(L"text_title").GetText() == Text(L"STRING_PREDLC_DOWNLOAD"); });
  EXPECT_FALSE(controller().Snapshot().preDownloadPausedByUser);
  publisher_.ClearFaults();
  Await([this] { return ShownPanel() == PreDlcPanelId::kFinished; });
}

TEST_F(PreDownloadAreaTest, TheGameIsToldWhatThePanelShows) {
  StartWithOffer();
  ASSERT_TRUE(game_.Start());
  EXPECT_EQ(Ask(Message::GamePing), GameMessage{2532});
  EXPECT_EQ(Ask(Message::GameQueryPreDlcState), State(GamePreDlcCode::kAvailable));
  // No progress has been reported yet, so the reply carries zeros.
  EXPECT_EQ(Ask(Message::GameQueryPreDlcBytes), GameMessage{2529});

  // Only the engine's word that the pre-download runs is needed to route these numbers.
  controller().status().Set(&LauncherStatus::preDownloadStep, PreDownloadStep::kDownloading);
  ShowPanel(PreDlcPanelId::kDownloading, 1);
  // 10 GiB does not fit in 32 bits, so a truncated value would show in the reply below. The amount
  // done is 10239 of 10240 MiB, or 99.99%, which must read 99% and not round up to 100%.
  Tell(Message::DownloadBytes, WPARAM{10} << 30, (LPARAM{10} << 30) - (1 << 20));
  Tell(Message::DownloadSpeed, 90, 2048);
  EXPECT_EQ(OnPanel(L"text_info").GetText(), L"99%");
  EXPECT_EQ(Ask(Message::GameQueryPreDlcState), State(GamePreDlcCode::kDownloading));
  EXPECT_EQ(Ask(Message::GameQueryPreDlcBytes),
            (GameMessage{2529, int64_t{10} << 30, (int64_t{10} << 30) - (1 << 20)}));
  EXPECT_EQ(Ask(Message::GameQueryPreDlcSpeed), (GameMessage{2531, 90, 2048}));

  ShowPanel(PreDlcPanelId::kKeep, -1);
  EXPECT_EQ(Ask(Message::GameQueryPreDlcState), State(GamePreDlcCode::kHeld));
  // The last speed was 90 and 2048, but a held download must not go on reporting it.
  EXPECT_EQ(Ask(Message::GameQueryPreDlcSpeed), GameMessage{2531});
  ShowPanel(PreDlcPanelId::kFinished);
  EXPECT_EQ(Ask(Message::GameQueryPreDlcState), State(GamePreDlcCode::kFinished));
  ShowPanel(PreDlcPanelId::kNone);
  EXPECT_EQ(Ask(Message::GameQueryPreDlcState), State(GamePreDlcCode::kNone));
}

TEST_F(PreDownloadAreaTest, TheDotsMoveOnlyWhileItRuns) {
  StartWithOffer();
  ShowPanel(PreDlcPanelId::kDownloading);
  // Each tick moves one step through a cycle of four; the fifth entry proves that it wraps from no
  // dots back to one.
  for (const wchar_t* dots : {L".", L"..", L"...", L"", L"."}) {
    Tell(Message::UiTick);
    EXPECT_EQ(OnPanel(L"text_title").GetText(), Text(L"STRING_CHECK_ASSET") + dots);
  }
  ShowPanel(PreDlcPanelId::kKeep, -1);
  // A tick after the switch must leave the paused title without dots.
  Tell(Message::UiTick);
  EXPECT_EQ(OnPanel(L"text_title").GetText(), Text(L"STRING_PREDLC_PAUSE"));
}

TEST_F(PreDownloadAreaTest, ThePopupFollowsTheMouseAndThePanel) {
  const auto popup = [] { return FindWindowOfClass(L"PreDlcPopupForm"); };
  StartWithOffer();
  controller().status().Set(&LauncherStatus::preDownloadStep, PreDownloadStep::kDownloading);
  ShowPanel(PreDlcPanelId::kDownloading, 1);

  MouseMove(Center(OnPanel(L"text_title")));
  ASSERT_TRUE(popup());
  // The token expires with its window, so it tells a popup that stayed open from a new one of the
  // same class.
  const ui::LifeToken first = popup()->GetWeakFlag();
  MouseMove(Center(OnPanel(L"text_info")));
  Tell(Message::DownloadSpeed, 59, 2048);
  // Long enough for a closing animation to end, had moving between the two labels started one.
  Advance(kAnimationTime);
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(popup()->FindControl<ui::Label>(L"text_dlc_speed")->GetText(), L" 2.00KB/S");
  MouseMove(CenterOf(L"btn_game"));
  Advance(kAnimationTime);
  EXPECT_FALSE(popup());

  // The system can close it behind the panel's back.
  MouseMove(Center(OnPanel(L"text_title")));
  ASSERT_TRUE(popup());
  ::SendMessageW(popup()->GetHWND(), WM_CLOSE, 0, 0);
  // Both the speed update and the mouse leaving now reach a panel whose popup is already gone.
  Tell(Message::DownloadSpeed, 58, 2048);
  MouseMove(CenterOf(L"btn_game"));

  MouseMove(Center(OnPanel(L"text_title")));
  ASSERT_TRUE(popup());
  // The mouse stays on the title, so only the change of panel can close the popup here.
  ShowPanel(PreDlcPanelId::kFinished);
  Tell(Message::UiTick);
  Advance(kAnimationTime);
  EXPECT_FALSE(popup());
}

TEST_F(PreDownloadAreaTest, WaitsForTheUpdateFlow) {
  StartWithOffer();
  // Holds the update flow at its first answer; the disabled game button then shows that the flow
  // is running.
  publisher_.AddFault({.match = "get/urls", .stallAfter = 0});
  Click(L"btn_game");
  Await([this] { return !GameButton().IsEnabled(); });
  Click(Center(OnPanel(L"btn_download_ctrl")));
  UseDialog(L"MsgBox");
  EXPECT_FALSE(FindWindowOfClass(L"PreDlcForm"));
  EXPECT_FALSE(controller().Snapshot().preDownloadWanted);
}

}  // namespace
}  // namespace test
