// Fetching the next version ahead of its release, and what the running game hears of it.
#include <gmock/gmock.h>

#include "engine/launcher_window_message.h"
#include "player.h"

namespace test {
namespace {

using enum LauncherWindowMessage;

// Every test here starts with the next version on offer as a pre-download and its large file
// stalled at a quarter. The download then rests at 1 MB of 4 MB, so the panel, the popup and the
// game's answers can be checked against fixed figures until ClearFaults() lets the rest through.
class PreDownload : public Player {
 protected:
  PreDownload() {
    publisher_.Publish(Product::kPreDownload, next_);
    StallLargeFile();
  }

  // Has the game ask until `answer` is among the messages that it gets from now on.
  Result GameHears(LauncherWindowMessage query, LauncherWindowMessage answer, int64_t wparam, int64_t lparam) {
    const GameMessage expected{static_cast<UINT>(answer), wparam, lparam};
    return WaitFor(L"the answer", [&] {
      // Counted before asking, so that an equal answer to an earlier question cannot pass. Only
      // the newest message is compared: if another one came last, this attempt fails and the game
      // asks again.
      const size_t earlier = game_.Messages().size();
      game_.Ask(static_cast<UINT>(query));
      return WaitUntil([&] { return game_.Messages().size() > earlier; }) && game_.Messages().back() == expected;
    });
  }

  Result GameHears(GamePreDlcCode code) {
    return GameHears(GameQueryPreDlcState, GamePreDlcState, 0, static_cast<int64_t>(code));
  }

  // The second version's number on the first version's files, so the large file is the only one to
  // fetch. Members are initialised before the constructor's body runs, so next_ is ready when it
  // is published there.
  const Release next_ = WithLargeFile(GameV2().version);
};

TEST_F(PreDownload, FromTheOfferToTheRelease) {
  ASSERT_TRUE(game_.Start());
  ASSERT_TRUE(StartWithGame(GameV1()));
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_BEFORE"));
  EXPECT_TRUE(GameHears(GamePing, GamePing, 0, 0));
  EXPECT_TRUE(GameHears(GamePreDlcCode::kAvailable));

  launcher_.Click(kPreDownloadButton);
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadWindow, L"4.00M"));
  ASSERT_TRUE(launcher_.CloseDialog(kPreDownloadWindow, L"STRING_CANCEL"));
  EXPECT_THAT(publisher_.Requests(kLargeFile), testing::IsEmpty());

  ASSERT_TRUE(launcher_.ClickText(kPreDownloadPanel, L"STRING_PREDLC_BEFORE"));
  ASSERT_TRUE(launcher_.CloseDialog(kPreDownloadWindow, L"STRING_CONFIRM"));
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"25%"));
  EXPECT_TRUE(GameHears(GamePreDlcCode::kDownloading));
  // The wparam carries the total and the lparam what has come: a quarter of 4,194,304 bytes is
  // 1,048,576.
  EXPECT_TRUE(GameHears(GameQueryPreDlcBytes, GamePreDlcBytes, 4 * kMegabyte, kMegabyte));

  launcher_.Hover(kPreDownloadPanel);
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPopup, L"( 1.00M/ 4.00M)"));
  // Screen y grows downwards, so this puts the popup above the panel.
  EXPECT_LE(launcher_.AreaOf(kPreDownloadPopup).bottom, launcher_.AreaOf(kPreDownloadPanel).top);
  // The hint is a button too, and the open popup follows.
  launcher_.Click(kPreDownloadPanel);
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_PAUSE"));
  EXPECT_TRUE(launcher_.WaitForText(kPreDownloadPopup, L"0KB/S"));
  EXPECT_TRUE(GameHears(GamePreDlcCode::kHeld));
  EXPECT_TRUE(GameHears(GameQueryPreDlcSpeed, GamePreDlcSpeed, 0, 0));
  launcher_.Hover(kGameButton);
  ASSERT_TRUE(launcher_.WaitUntilGone(kPreDownloadPopup));

  publisher_.ClearFaults();
  launcher_.Click(kPreDownloadButton);
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_FINISH"));
  EXPECT_TRUE(GameHears(GamePreDlcCode::kFinished));
  EXPECT_TRUE(IsInstalled(GameV1()));

  game_.Close();
  publisher_.Publish(Product::kGame, next_);
  publisher_.Withdraw(Product::kPreDownload);
  // Forgets the requests of the pre-download, so that the check below sees only the install, which
  // must take the large file from what was fetched ahead.
  publisher_.ClearRequests();
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_START_GAME"));
  // The start at the top of the test was the first.
  ASSERT_TRUE(game_.WaitForStart(2));
  EXPECT_TRUE(IsInstalled(next_));
  EXPECT_THAT(publisher_.Requests(kLargeFile), testing::IsEmpty());
  EXPECT_TRUE(GameHears(GamePreDlcCode::kNone));
}

TEST_F(PreDownload, CountsAsWorkOnClosingAndIsOfferedAgain) {
  ASSERT_TRUE(StartWithGame(GameV1()));
  ASSERT_TRUE(launcher_.ClickText(kPreDownloadPanel, L"STRING_PREDLC_BEFORE"));
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadWindow, L"STRING_CONFIRM"));
  PressKey(VK_RETURN);
  ASSERT_TRUE(launcher_.WaitUntilGone(kPreDownloadWindow));
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"25%"));

  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_CLOSE_CONFIRM_FOR_DOWNLOAD", L"STRING_CONFIRM"));
  ASSERT_EQ(launcher_.WaitForExit(), 0u);

  publisher_.ClearFaults();
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.ClickText(kPreDownloadPanel, L"STRING_PREDLC_CONTINUE"));
  ASSERT_TRUE(launcher_.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_FINISH"));
  // The first run kept bytes 0 to 1,048,575, so the second asks from 1,048,576 up to the last
  // byte, 4,194,304 - 1.
  EXPECT_EQ(publisher_.Requests(kLargeFile).back().Header("range"), "bytes=1048576-4194303");
}

}  // namespace
}  // namespace test
