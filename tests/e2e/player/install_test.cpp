// Installing, updating and starting the game.
#include <gmock/gmock.h>

#include <ranges>
#include <vector>

#include "player.h"
#include "services/files/md5.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

using Install = Player;

TEST_F(Install, IntoAChosenFolderAndThenPlay) {
  const TempDir drive;
  WriteFile(drive.Path("游戏 D/other.txt"), "not ours");
  const std::string folder = drive.Path("游戏 D/Ostrevain Game");
  publisher_.Publish(Product::kGame, GameV1());
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  EXPECT_EQ(SavedSettings()["gamePath"].asString(), launcher_.GamePath());

  // The choice is kept even though the window is cancelled.
  launcher_.Click(kSetPathButton);
  ASSERT_TRUE(launcher_.WaitForText(kSetupWindow, TextOf(L"STRING_INSTALL_NEED_SPACE", L" 4.00G")));
  EXPECT_FALSE(::IsWindowEnabled(launcher_.Window()));
  ASSERT_TRUE(launcher_.ClickText(kSetupWindow, L"STRING_INSTALL_CHANGE"));
  ASSERT_TRUE(PickFolder(launcher_, drive.Path("游戏 D")));
  ASSERT_TRUE(WaitUntil([&] { return SavedSettings()["gamePath"].asString() == folder; }));
  // The keyboard comes back to the window some time after the folder dialog has gone.
  ASSERT_TRUE(launcher_.WaitForKeyboard(kSetupWindow));
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(launcher_.WaitUntilGone(kSetupWindow));
  ASSERT_TRUE(launcher_.WaitForText(kAssetPanel, L"游戏 D\\Ostrevain Game"));
  EXPECT_FALSE(PathExists(folder));

  launcher_.Click(kSetPathButton);
  ASSERT_TRUE(launcher_.CloseDialog(kSetupWindow, L"STRING_INSTALL_INSTALL"));
  ASSERT_TRUE(WaitUntil([&] { return PathExists(folder + "/version_map.txt"); }));
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
  EXPECT_TRUE(SameFiles(FilesExcept(folder, {"save/"}), InstalledFiles(GameV1())));
  EXPECT_FALSE(PathExists(launcher_.GamePath()));
  EXPECT_TRUE(launcher_.WaitForText(kTitleBar, L"1.0.77.1.1"));
  EXPECT_THAT(publisher_.Attributions(), Contains(HasSubstr("click_launch_download_game")));
  EXPECT_EQ(game_.StartCount(), 0u);
  // Nothing was installed that a patch could start from.
  EXPECT_THAT(publisher_.Requests("/patchs/"), IsEmpty());

  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_START_GAME"));
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_EQ(game_.WorkingDirectory(), folder);
  EXPECT_THAT(game_.CommandLine(), testing::EndsWith(Md5Hex(ReadFile(folder + "/version_map.txt")) + " win 0|1"));
  ASSERT_TRUE(launcher_.WaitUntilGone(kMainWindow));

  EXPECT_EQ(launcher_.RunSecondInstance(), 0u);
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_START_GAME"));
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_ERROR_EXCEED_MAX_GAME_INSTANCE", L"STRING_CONFIRM"));
  EXPECT_EQ(game_.StartCount(), 1u);
  game_.Close();
}

TEST_F(Install, PausesAndContinues) {
  const Release release = WithLargeFile(GameV1().version);
  publisher_.Publish(Product::kGame, release);
  publisher_.AddFault({.match = kLargeFile, .bytesPerSecond = 10'000});
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_GET_GAME"));
  for (const wchar_t* text : {L"STRING_DOWNLOAD_ASSET", L"STRING_DOWNLOAD_TIME", L"STRING_DOWNLOAD_SPEED"}) {
    ASSERT_TRUE(launcher_.WaitForText(kAssetPanel, text));
  }

  launcher_.Click(kPauseButton);
  ASSERT_TRUE(launcher_.WaitForText(kGameButton, L"STRING_DLC_PAUSED"));
  EXPECT_TRUE(launcher_.WaitForText(kAssetPanel, L"0.00KB/S"));

  // The server would now send the rest at once. Meanwhile a repair is refused: its button is off.
  publisher_.ClearFaults();
  ASSERT_TRUE(OpenSettings(L"STRING_TAB_RESOURCE", L"STRING_RESOURCE_LOCAL"));
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_RESOURCE_ONCE_REPAIR"));
  ASSERT_TRUE(launcher_.CloseDialog(kSettingsWindow, L"STRING_CANCEL"));
  ASSERT_TRUE(launcher_.WaitForText(kGameButton, L"STRING_DLC_PAUSED"));
  EXPECT_FALSE(PathExists(launcher_.GamePath(kLargeFile)));

  launcher_.Click(kPauseButton);
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(release));
}

TEST_F(Install, AnErrorBoxOffersToRetry) {
  publisher_.Publish(Product::kGame, GameV1());
  publisher_.AddFault({.match = "level0", .corrupt = true});
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_GET_GAME"));
  ASSERT_TRUE(launcher_.WaitForText(kMsgBox, L"check md5 error(ZEPH_Data/level0)"));
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_ERROR_UPDATE", L"STRING_CANCEL"));
  EXPECT_TRUE(WaitForEvent("check md5 error"));

  // After a cancel the launcher waits for the player.
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_DOWNLOAD_CONTINUE"));
  ASSERT_TRUE(launcher_.WaitForText(kMsgBox, L"STRING_ERROR_RETRY"));
  EXPECT_FALSE(PathExists(launcher_.GamePath("ZEPH.exe")));

  publisher_.ClearFaults();
  PressKey(VK_RETURN);
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(GameV1()));
}

// The directory carries the map of a release while the content servers still give an older one, as a cache does for a
// while. A game that ends at once counts every start.
TEST_F(Install, ATrayDoubleClickAfterAReleaseStartsTheGameOnce) {
  using namespace std::chrono_literals;
  const auto directory_requests = [this] {
    return publisher_.Requests("get/urls").size() + publisher_.Requests("pre_download").size();
  };
  // Each flow asks the directory once, and each rest that follows it twice.
  const auto wait_for_directory_requests = [&](size_t count) {
    return WaitUntil([&] { return directory_requests() >= count; });
  };
  game_.EndEachStartAtOnce();
  ASSERT_TRUE(StartWithGame(GameV1()));
  ASSERT_TRUE(wait_for_directory_requests(3));
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_START_GAME"));
  ASSERT_TRUE(game_.WaitForStart());
  ASSERT_TRUE(wait_for_directory_requests(6));
  // The rest's look ends with a request for the content servers' map, which must be answered before the release: the
  // double click's check is the one to find it, and an update known before would start before that check's rest looks.
  ASSERT_TRUE(WaitUntil([this] {
    const std::vector<Request> requests = publisher_.Requests();
    for (const Request& request : std::views::reverse(requests)) {
      if (request.path.ends_with("/game/version_map.txt")) return true;
      if (request.path.ends_with("/get/urls")) return false;
    }
    return false;
  }));

  publisher_.Publish(Product::kGame, GameV2());
  publisher_.SetDirectoryOptions({.carriedGameMap = publisher_.GetFile("game/version_map.txt").value()});
  publisher_.SetFile("game/version_map.txt", MakeVersionMap("10077_1_0", GameV1().files));
  publisher_.ClearRequests();
  ASSERT_TRUE(DoubleClickTrayIcon());
  // The requests tell which flow did not come, should the start not come.
  ASSERT_TRUE(game_.WaitForStart(2)) << testing::PrintToString(publisher_.Requests());
  // The launcher's check and its rest, which finds the update, then the update and the rest after its start.
  ASSERT_TRUE(wait_for_directory_requests(6));
  EXPECT_FALSE(WaitUntil([&] { return directory_requests() > 6 || game_.StartCount() > 2; }, 8s))
      << directory_requests() << " directory requests, " << game_.StartCount() << " starts";
  EXPECT_TRUE(IsInstalled(GameV2()));
}

class Update : public Player {
 protected:
  Update() {
    Preinstall(GameV1());
    publisher_.SetDirectoryOptions({.patchOption = 2});
    publisher_.Publish(Product::kGame, WithPatchesFrom(GameV2(), GameV1()));
  }
};

TEST_F(Update, WaitsForAClickWhenAutomaticUpdatesAreOff) {
  WriteSettings(R"({"autoUpdate":false})");
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_UPDATE_GAME"));
  EXPECT_TRUE(IsInstalled(GameV1()));

  launcher_.Click(kGameButton);
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(GameV2()));
  EXPECT_THAT(publisher_.Requests("/game/ZEPH_Data/level"), IsEmpty());
  EXPECT_THAT(publisher_.Attributions(), Contains(HasSubstr("click_launch_update_game")));

  ASSERT_TRUE(launcher_.WaitUntilGone(kMainWindow));
  game_.Close();
  ASSERT_TRUE(ChooseFromTrayMenu(launcher_, TrayCommand::kOpen));
  EXPECT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
  EXPECT_TRUE(launcher_.WaitForText(kTitleBar, L"1.0.77.2.1"));
}

TEST_F(Update, RunsByItselfOtherwise) {
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(GameV2()));
}

}  // namespace
}  // namespace test
