// The settings window: its edits, and the buttons that act at once.
#include <gmock/gmock.h>

#include "player.h"
#include "services/files/file_io.h"
#include "services/system/registry.h"

namespace test {
namespace {

using Settings = Player;

// Joins the values under the Run key and its WOW6432Node twin: the result is empty only when
// neither holds a command, and a substring check finds the command whichever of them has it.
std::string AutomaticStartCommand() {
  return RegReadStringHKLM(L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "QVNLauncher") +
         RegReadStringHKLM(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "QVNLauncher");
}

void PressTab(int times) {
  while (times-- > 0) PressKey(VK_TAB);
}

TEST_F(Settings, EditsCountOnlyOnceConfirmedAndOutliveTheRun) {
  ASSERT_TRUE(StartWithGame(GameV1()));
  // Taken before the edit, so that the cancelled click can be shown to leave the saved settings as
  // they were.
  const Json::Value before = SavedSettings();
  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_START_CHECKBOX"));
  ASSERT_TRUE(launcher_.CloseDialog(kSettingsWindow, L"STRING_CANCEL"));
  EXPECT_EQ(SavedSettings(), before);
  EXPECT_EQ(AutomaticStartCommand(), "");

  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_START_CHECKBOX"));
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_SHUT_OPTION_TRAYICON"));
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_AUTO_DOWNLOAD_OFF"));
  PressTab(4);  // Past the next heading, its tip and "no limit".
  PressKey(VK_SPACE);
  PressTab(1);
  PressKey('A', VK_CONTROL);
  // Ctrl+A has selected the old number, so the typing replaces it. The x does not count: 2x50 is
  // saved as 250.
  TypeText(L"2x50");
  PressKey(VK_RETURN);  // This one only leaves the field.
  ASSERT_TRUE(launcher_.CloseDialog(kSettingsWindow, L"STRING_CONFIRM"));

  Json::Value saved = SavedSettings();
  EXPECT_EQ(saved["automaticStart"], true);
  EXPECT_EQ(saved["closeToHide"], true);
  EXPECT_EQ(saved["autoUpdate"], false);
  EXPECT_EQ(saved["downloadLimit"], true);
  EXPECT_EQ(saved["downloadSpeed"], 250);
  EXPECT_EQ(saved["predlcLimit"], false);
  EXPECT_THAT(AutomaticStartCommand(), testing::HasSubstr(launcher_.Path("launcher.exe")));
  EXPECT_TRUE(WaitForEvent("if_autostart"));

  // With closeToHide saved, the close button only hides the window and the process runs on, so the
  // exit has to come from the tray menu.
  launcher_.Click(kCloseButton);
  ASSERT_TRUE(launcher_.WaitUntilGone(kMainWindow));
  ASSERT_TRUE(ChooseFromTrayMenu(launcher_, TrayCommand::kExit));
  ASSERT_EQ(launcher_.WaitForExit(), 0u);

  // The same click now clears the box, and the rest stays as it was saved.
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_START_CHECKBOX"));
  // The focus is not in a text field this time, so Enter confirms the window at once.
  PressKey(VK_RETURN);
  ASSERT_TRUE(launcher_.WaitUntilGone(kSettingsWindow));
  // Comparing the whole object with this one change also shows that no other setting was lost in
  // the restart.
  saved["automaticStart"] = false;
  EXPECT_EQ(SavedSettings(), saved);
  EXPECT_EQ(AutomaticStartCommand(), "");
}

TEST_F(Settings, RepairFetchesWhatIsDamagedAndNothingElse) {
  ASSERT_TRUE(StartWithGame(GameV1()));
  WriteFile(launcher_.GamePath("ZEPH_Data/level0"), Edited(GameV1().files.at("ZEPH_Data/level0")));
  ASSERT_TRUE(RemoveFile(launcher_.GamePath("ZEPH_Data/level1")));

  ASSERT_TRUE(OpenSettings(L"STRING_TAB_RESOURCE", L"STRING_RESOURCE_LOCAL"));
  ASSERT_TRUE(launcher_.CloseDialog(kSettingsWindow, L"STRING_RESOURCE_ONCE_REPAIR"));
  // The game was ready to start before the repair too, so the button alone could pass too early.
  // The event shows that the repair was asked for.
  ASSERT_TRUE(WaitForEvent("click_repair"));
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
  EXPECT_TRUE(IsInstalled(GameV1()));
  // The executable was intact, so it must not be fetched again.
  EXPECT_THAT(publisher_.Requests("/game/ZEPH.exe"), testing::IsEmpty());
  EXPECT_EQ(game_.StartCount(), 0u);
}

TEST_F(Settings, FindsAGameThatIsAlreadyInstalled) {
  const TempDir drive;
  WriteFileSet(drive.Path("Games/Old copy"), InstalledFiles(GameV1()));
  publisher_.Publish(Product::kGame, GameV1());
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  ASSERT_TRUE(OpenSettings(L"STRING_TAB_RESOURCE", L"STRING_RESOURCE_LOCAL"));

  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_RESOURCE_FIND"));
  // The game lies one folder deeper, so this choice is refused and the saved path stays as it was.
  ASSERT_TRUE(PickFolder(launcher_, drive.Path("Games")));
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_ERROR_INVALID_GAME_PATH", L"STRING_CONFIRM"));
  EXPECT_EQ(SavedSettings()["gamePath"].asString(), launcher_.GamePath());

  ASSERT_TRUE(launcher_.ClickText(kSettingsWindow, L"STRING_RESOURCE_FIND"));
  ASSERT_TRUE(PickFolder(launcher_, drive.Path("Games/Old copy")));
  ASSERT_TRUE(launcher_.WaitForText(kSettingsWindow, L"Old copy"));
  // Finding a game takes effect at once: the new path is saved even though the window is
  // cancelled.
  ASSERT_TRUE(launcher_.CloseDialog(kSettingsWindow, L"STRING_CANCEL"));
  EXPECT_EQ(SavedSettings()["gamePath"].asString(), drive.Path("Games/Old copy"));
  EXPECT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
}

}  // namespace
}  // namespace test
