// The game button and the pages beside it.
#include "main_form_fixture.h"
#include "services/download/downloader.h"
#include "ui/controls/progress.h"
#include "windows/settings/setting_form.h"

namespace test {
namespace {

// Clicks through the install, pause, update and resume of the game in the real window, and checks
// the button, the asset page and the count of game starts. Some tests let the flow run against the
// local publisher. Others stall a request so that the page stands still, and then send it progress
// messages whose numbers are the test's own. The stalling faults are added before the launcher
// starts, since the request has to meet them.
class GameAreaTest : public MainFormTest {
 protected:
  // Leaves the engine in the middle of the first download, where it reports nothing by itself but every second.
  void BeginStalledInstall() {
    publisher_.AddFault({.match = kDataFile, .stallAfter = 1000});
    Start();
    Click(L"btn_game");
    // The page can show before the file is asked for, so both are awaited. Flush then brings in
    // the reports already under way, which would overwrite a test's numbers.
    Await([this] { return ShownAssetPage() == AssetPage::kDownload && !publisher_.Requests(kDataFile).empty(); });
    Flush();
  }

  // Without running the loop, so that the engine's own reports cannot come in between.
  void TellAtOnce(Message message, WPARAM wparam, LPARAM lparam) {
    ::SendMessageW(hwnd(), static_cast<UINT>(message), wparam, lparam);
  }

  double BarValue() const { return dynamic_cast<ui::Progress&>(OnAssetPage(L"progress")).GetValue(); }
};

TEST_F(GameAreaTest, OneClickInstallsAndStartsTheGame) {
  Start();
  EXPECT_EQ(GameButton().GetTextId(), L"STRING_GET_GAME");
  EXPECT_EQ(OnAssetPage(L"text_set_path").GetUTF8Text(), engine_.GamePath());

  Click(L"btn_game");
  Await([this] { return game_.StartCount() == 1 && !::IsWindowVisible(hwnd()); });
  // Game builds the release anew here, so this relies on RandomBytes giving the same bytes on each
  // call.
  EXPECT_EQ(ReadFile(engine_.GamePath(kDataFile)), Game("10077_1_0").files[kDataFile]);
  AwaitGameButton(L"STRING_START_GAME");
  EXPECT_EQ(ShownAssetPage(), AssetPage::kNone);
  EXPECT_EQ(Find<ui::Label>(L"text_version").GetUTF8Text(), controller().Snapshot().displayVersion);
  Await([this] { return WasReported("click_launch_download_game"); });

  Tell(Message::ShowMain);
  Click(L"btn_game");
  UseDialog(L"MsgBox");
  EXPECT_EQ(game_.StartCount(), 1u);
}

TEST_F(GameAreaTest, AFullDiskStartsNothing) {
  engine_.SetFreeSpace(1 << 20);
  Start();
  Click(L"btn_game");
  UseDialog(L"MsgBox");
  // Gives a download that had begun in spite of the message time to show itself in the checks
  // below.
  Flush();
  EXPECT_FALSE(PathExists(engine_.GamePath()));
  EXPECT_TRUE(publisher_.Requests(kDataFile).empty());
}

TEST_F(GameAreaTest, ThePathWindowInstallsWithoutStartingTheGame) {
  Start();
  Click(Center(OnAssetPage(L"btn_set_path")));
  UseDialog(L"SetupPathForm");
  AnswerDialog(L"btn_ok");
  AwaitGameButton(L"STRING_START_GAME");
  EXPECT_TRUE(controller().GameExeExists());
  EXPECT_FALSE(controller().Snapshot().launchAfterFlow);
}

TEST_F(GameAreaTest, PausesAndContinues) {
  BeginStalledInstall();
  Click(Center(OnAssetPage(L"btn_download_ctrl")));
  Await([this] { return GameButton().GetTextId() == L"STRING_DLC_PAUSED"; });
  EXPECT_TRUE(controller().downloader().IsPaused());
  EXPECT_EQ(OnAssetPage(L"text_download_speed").GetText(), Text(L"STRING_DOWNLOAD_SPEED", L"0.00KB"));

  // Neither a refresh nor a repeated message may lose the label that comes back.
  Tell(Message::RefreshState);
  Tell(Message::DownloadPaused, 0, 1);
  Click(Center(OnAssetPage(L"btn_download_ctrl")));
  // The label from before the pause returns, but the button stays disabled, because the stalled
  // file still keeps the install from ending.
  Await([this] { return GameButton().GetTextId() == L"STRING_START_GAME"; });
  EXPECT_FALSE(GameButton().IsEnabled());

  publisher_.ClearFaults();
  Await([this] { return game_.StartCount() == 1; });
}

TEST_F(GameAreaTest, ShowsTheDownloadsNumbers) {
  BeginStalledInstall();
  const std::wstring info = Text(L"STRING_DOWNLOAD_ASSET", L"12.50% ( 1.00G/ 8.00G)");
  // 1 GiB of 8 GiB is 12.50%. The total is shifted as WPARAM because 8 << 30 does not fit an int.
  TellAtOnce(Message::DownloadBytes, WPARAM{8} << 30, 1 << 30);
  // More done than the total, 6 of 5, is dropped: the text and the bar below still show the
  // message before.
  TellAtOnce(Message::DownloadBytes, 5, 6);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and 3 << 20 bytes are 3 MiB.
  TellAtOnce(Message::DownloadSpeed, 3725, 3 << 20);
  EXPECT_EQ(OnAssetPage(L"text_download_info").GetText(), info);
  EXPECT_EQ(OnAssetPage(L"text_download_time").GetText(), Text(L"STRING_DOWNLOAD_TIME", L"01:02:05"));
  EXPECT_EQ(OnAssetPage(L"text_download_speed").GetText(), Text(L"STRING_DOWNLOAD_SPEED", L" 3.00M"));
  EXPECT_EQ(BarValue(), 12.5);

  // A total of zero gives no share to work out: the bar goes to full and the text keeps its last
  // numbers.
  TellAtOnce(Message::DownloadBytes, 0, 0);
  EXPECT_EQ(BarValue(), 100);
  EXPECT_EQ(OnAssetPage(L"text_download_info").GetText(), info);

  TellAtOnce(Message::CheckProgress, 0, 40);
  EXPECT_EQ(BarValue(), 40);
  Advance(kAnimationTime);
  EXPECT_FALSE(OnAssetPage(L"btn_download_ctrl").IsVisible());

  TellAtOnce(Message::RefreshState, 0, 0);
  EXPECT_EQ(OnAssetPage(L"text_download_time").GetText(), Text(L"STRING_RESOURCE_WAITING"));
  EXPECT_TRUE(OnAssetPage(L"btn_download_ctrl").IsVisible());
}

TEST_F(GameAreaTest, TheCheckPageCountsFiles) {
  // The worker waits for the directory's answer.
  publisher_.AddFault({.match = "get/urls", .stallAfter = 0});
  StartWithoutWaiting();
  Await([this] { return ShownAssetPage() == AssetPage::kCheck; });
  EXPECT_FALSE(GameButton().IsEnabled());

  // The low word is the files checked, the high word their total. 40000 is above 32767, so a
  // reader that took the word as signed would show -25536.
  TellAtOnce(Message::CheckProgress, MAKEWPARAM(1, 40000), 33);
  EXPECT_EQ(OnAssetPage(L"text_check_asset").GetText(), L"(1/40000)");
  EXPECT_EQ(BarValue(), 33);
  TellAtOnce(Message::CheckProgress, 0, 0);
  EXPECT_EQ(OnAssetPage(L"text_check_asset").GetText(), L"");
}

TEST_F(GameAreaTest, AnUnfinishedDownloadContinuesByItself) {
  WriteFile(engine_.GamePath("tmp_version_map.txt"), MakeVersionMap("10077_1_0", Game("10077_1_0").files));
  // Start would wait for an enabled button, which this flow need not offer on its way to the game.
  StartWithoutWaiting();
  Await([this] { return game_.StartCount() == 1 && WasReported("click_launch_continue_download_game"); });
}

TEST_F(GameAreaTest, AnUpdateWaitsUntilAutomaticUpdatesAreTurnedOn) {
  Install(Game("10077_0_0"));
  WriteSetting("autoUpdate", false);
  Start();
  AwaitGameButton(L"STRING_UPDATE_GAME");
  Flush();
  EXPECT_TRUE(GameButton().IsEnabled());

  Click(L"btn_settings");
  UseDialog(L"SettingForm");
  dynamic_cast<SettingForm&>(window()).editSettings().autoUpdate = true;
  AnswerDialog(L"btn_confirm");
  Await([this] { return game_.StartCount() == 1; });
  EXPECT_EQ(controller().Snapshot().localGameVersion, "10077_1_0");
}

}  // namespace
}  // namespace test
