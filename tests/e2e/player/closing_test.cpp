// Closing the window, the tray, a second start, and leaving in the middle of the work.
#include <gmock/gmock.h>

#include "player.h"
#include "services/files/file_io.h"

namespace test {
namespace {

using testing::IsEmpty;

using Closing = Player;

TEST_F(Closing, TheFirstTimeAsksAndTheTrayIsRemembered) {
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.WaitForText(kOptionsBox, L"STRING_SHUT_OPTION_NOTICE"));
  ASSERT_TRUE(launcher_.CloseDialog(kOptionsBox, L"STRING_CONFIRM"));
  ASSERT_TRUE(launcher_.WaitUntilGone(kMainWindow));
  EXPECT_EQ(SavedSettings()["closeToHide"], true);

  // A double click also looks for a new launcher.
  publisher_.ClearRequests();
  ASSERT_TRUE(DoubleClickTrayIcon());
  ASSERT_TRUE(publisher_.WaitForRequests("launcher_version_map.txt"));
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  // No options box is answered this time: the saved choice alone must hide the window.
  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.WaitUntilGone(kMainWindow));

  // The process lives on behind the hidden window, so it has to be ended from the tray.
  ASSERT_TRUE(ChooseFromTrayMenu(launcher_, TrayCommand::kExit));
  EXPECT_EQ(launcher_.WaitForExit(), 0u);
}

TEST_F(Closing, ExitIsRememberedToo) {
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.ClickText(kOptionsBox, L"STRING_SHUT_OPTION_EXIT"));
  ASSERT_TRUE(launcher_.CloseDialog(kOptionsBox, L"STRING_CONFIRM"));
  ASSERT_EQ(launcher_.WaitForExit(), 0u);
  EXPECT_EQ(SavedSettings()["closeToHide"], false);

  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  launcher_.Click(kAssetPanel);
  // Alt+F4 has to follow the saved choice just as the close button does, again without a box.
  PressKey(VK_F4, VK_MENU);
  EXPECT_EQ(launcher_.WaitForExit(), 0u);
}

TEST_F(Closing, ASecondStartBringsTheFirstBack) {
  // With `closeToHide` already saved, the close button hides the window without asking first.
  ASSERT_TRUE(StartWithGame(GameV1(), R"({"closeToHide":true})"));
  const HWND window = launcher_.Window();
  for (const Place& button : {kCloseButton, kMinimizeButton}) {
    launcher_.Click(button);
    // Closing hides the window and minimizing makes it iconic. Windows still counts a minimized
    // window as visible, so both states are asked for.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(window) || ::IsIconic(window); }));
    EXPECT_EQ(launcher_.RunSecondInstance(), 0u);
    ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
    // The same handle shows that the first process brought its own window back and that the second
    // did not open another.
    EXPECT_EQ(launcher_.Window(), window);
  }
}

// The first request for the large file stops after 1 of its 4 megabytes and later ones send
// nothing, so the download cannot finish before the window is closed. Cancelling the box must
// leave the download going; confirming it must end the process.
TEST_F(Closing, DuringADownloadAsksAndTheNextStartCarriesOn) {
  const Release release = WithLargeFile(GameV1().version);
  WriteSettings();
  publisher_.Publish(Product::kGame, release);
  StallLargeFile();
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_GET_GAME"));
  ASSERT_TRUE(launcher_.WaitForText(kAssetPanel, L"( 1."));

  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_CLOSE_CONFIRM_FOR_DOWNLOAD", L"STRING_CANCEL"));
  ASSERT_TRUE(launcher_.WaitForText(kAssetPanel, L"STRING_DOWNLOAD_ASSET"));
  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_CLOSE_CONFIRM_FOR_DOWNLOAD", L"STRING_CONFIRM"));
  // The server is still silent, so the launcher has not waited for it.
  ASSERT_EQ(launcher_.WaitForExit(), 0u);

  // The server has to answer again for the second run to finish, and the emptied list holds that
  // run's requests alone.
  publisher_.ClearFaults();
  publisher_.ClearRequests();
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(release));
  const std::vector<Request> requests = publisher_.Requests(kLargeFile);
  // The file must be asked for once and not from byte 0, since part of it was kept from the first
  // run.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_THAT(requests[0].Header("range"), testing::Not(testing::StartsWith("bytes=0-")));
}

// The stalled download of level2 holds the update back until the tray menu is open. Clearing the
// fault lets it go on, and Exit is chosen as soon as the archive shows up under update/.
// "ZEPH_Data/archive" sorts before "ZEPH_Data/level0", so the locked file comes after it.
TEST_F(Closing, DuringAPatchLeavesWholeFilesAndTheNextStartCarriesOn) {
  // Large enough to be patched in several slices. Files are patched in the order of their paths.
  const std::string archive = "ZEPH_Data/archive";
  Release old = GameV1(), next = GameV2();
  old.files[archive] = std::string(120 * kMegabyte, 'a');
  next.files[archive] = Edited(old.files[archive]);
  Preinstall(old);
  publisher_.SetDirectoryOptions({.patchOption = 2});
  publisher_.Publish(Product::kGame, WithPatchesFrom(next, old));
  publisher_.AddFault({.match = "level2", .stallAfter = 0});
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(publisher_.WaitForRequests("level2"));
  ASSERT_TRUE(OpenTrayMenu(launcher_));
  {
    // However late the click comes, the update cannot get past this later file.
    const base::ScopedHandle lock = OpenForReading(launcher_.GamePath("ZEPH_Data/level0"), FILE_SHARE_READ);
    publisher_.ClearFaults();
    ASSERT_TRUE(WaitUntil([&] { return PathExists(launcher_.Path("update/" + archive)); }));
    ASSERT_TRUE(ChooseFromTrayMenu(launcher_, TrayCommand::kExit));
    ASSERT_EQ(launcher_.WaitForExit(), 0u);
  }
  // The exit may fall before or after the archive is put in place, so either version will do, but
  // nothing in between.
  const std::string left = ReadFile(launcher_.GamePath(archive));
  EXPECT_TRUE(left == old.files[archive] || left == next.files[archive]);
  // With level0 locked the update could not be completed, so the map must still describe the old
  // version.
  EXPECT_EQ(ReadFile(launcher_.GamePath("version_map.txt")), MakeVersionMap(old.version, old.files));

  publisher_.ClearRequests();
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(next));
  // The second run may neither fetch the archive whole in place of its patch nor download again
  // what the first run had already received for level2.
  EXPECT_THAT(publisher_.Requests("/game/" + archive), IsEmpty());
  EXPECT_THAT(publisher_.Requests("level2"), IsEmpty());
}

}  // namespace
}  // namespace test
