// The main window as a whole: closing, the tray, links and languages.
#include <gmock/gmock.h>

#include "main_form_fixture.h"
#include "services/system/quit_requested.h"
#include "ui/controls/list_box.h"
#include "windows/settings/setting_form.h"

namespace test {
namespace {

// Takes the main window through its ways of closing, hiding and coming back, by button, system
// command and tray message, and then through its links and a change of language. Hiding and
// exiting are told apart by what is left: a hidden window still exists and QuitRequested stays
// false, while an exit ends with no main window in the controller. A stalled request keeps a flow
// busy where a test needs one.
TEST_F(MainFormTest, ClosingAnIdleLauncherExits) {
  Start();
  const HWND window = hwnd();
  EXPECT_EQ(::GetPropW(window, L"_QVN_LAUNCHER_CN"), window);
  Click(L"btn_close");
  // The flag is set within the click, while the window is still on its way out and has to be
  // awaited.
  EXPECT_TRUE(QuitRequested);
  Await([this] { return !IsWindowAlive(); });
  EXPECT_EQ(controller().mainWindow(), nullptr);
}

TEST_F(MainFormTest, ClosingDuringADownloadAsksFirst) {
  publisher_.AddFault({.match = kDataFile, .stallAfter = 1000});
  Start();
  Click(L"btn_game");
  Await([this] { return ShownAssetPage() == AssetPage::kDownload; });

  // The system menu's close command must ask just as the button does.
  Send(WM_SYSCOMMAND, SC_CLOSE);
  UseDialog(L"MsgBox");
  AnswerDialog(L"btn_no");
  EXPECT_FALSE(QuitRequested);

  controller().SetCloseToHide(true);
  Click(L"btn_close");
  EXPECT_FALSE(::IsWindowVisible(hwnd()));
  EXPECT_FALSE(FindWindowOfClass(L"MsgBox"));

  controller().SetCloseToHide(false);
  Tell(Message::ShowMain);
  Click(L"btn_close");
  UseDialog(L"MsgBox");
  AnswerDialog(L"btn_yes");
  Await([this] { return !controller().mainWindow(); });
}

TEST_F(MainFormTest, TheFirstRunAsksOnceWhatClosingMeans) {
  const std::string settings_file = engine_.LauncherPath("save/EnvConfig.json");
  // An empty file holds no answer about closing yet, so the first close asks.
  WriteFile(settings_file, "");
  Start();
  Click(L"btn_close");
  UseDialog(L"OptionsBox");
  AnswerDialog(L"btn_ok");
  EXPECT_FALSE(::IsWindowVisible(hwnd()));
  EXPECT_THAT(ReadFile(settings_file), testing::HasSubstr(R"("closeToHide" : true)"));

  Tell(Message::ShowMain);
  // The window hid beneath the mouse during the click; the button must not come back hovered or
  // pressed.
  EXPECT_EQ(Find(L"btn_close").GetState(), ui::ControlStateType::kNormal);
  Click(L"btn_close");
  EXPECT_FALSE(::IsWindowVisible(hwnd()));
  EXPECT_FALSE(FindWindowOfClass(L"OptionsBox"));
  EXPECT_FALSE(QuitRequested);
}

TEST_F(MainFormTest, TheFirstRunCanChooseToExit) {
  const std::string settings_file = engine_.LauncherPath("save/EnvConfig.json");
  WriteFile(settings_file, "");
  Start();
  Click(L"btn_close");
  UseDialog(L"OptionsBox");
  // Item 1 is the second choice, to exit. Without this click the OK button takes the choice to
  // hide, as in the test above.
  Click(Center(*Find<ui::Box>(L"option_vlist").GetItemAt(1)));
  AnswerDialog(L"btn_ok");
  Await([this] { return !controller().mainWindow(); });
  EXPECT_THAT(ReadFile(settings_file), testing::HasSubstr(R"("closeToHide" : false)"));
}

TEST_F(MainFormTest, HidingCancelsTheSettings) {
  Start();
  Click(L"btn_settings");
  ASSERT_TRUE(FindWindowOfClass(L"SettingForm"));
  // UseDialog was not called, so the main window is still the current one and gets this message
  // while the settings are open.
  Tell(Message::HideMain);
  Await([] { return !FindWindowOfClass(L"SettingForm"); });
  EXPECT_FALSE(::IsWindowVisible(hwnd()));
  EXPECT_TRUE(::IsWindowEnabled(hwnd()));
}

TEST_F(MainFormTest, TheSettingsButtonsAreReported) {
  Install(Game("10077_1_0"));
  Start();
  for (const auto& [button, report] : {std::pair(L"btn_repair_game", "click_repair"),
                                       std::pair(L"btn_launcher_update", "click_launch_update_launcher"),
                                       std::pair(L"btn_game_update", "click_launch_update_game")}) {
    Click(L"btn_settings");
    UseDialog(L"SettingForm");
    Await([&] { return Find(button).IsEnabled(); });
    // A button scrolled out of the list's view could not be hit by the click, so it is brought in
    // and the layout settled first.
    Find<ui::ListBox>(L"setting_pages").EnsureVisible(Find(button).GetPos());
    Settle();
    AnswerDialog(button);
    Await([&] { return WasReported(report); });
  }
}

TEST_F(MainFormTest, TheTrayShowsTheWindowAndExits) {
  Start();
  Tell(Message::HideMain);
  Send(WM_COMMAND, static_cast<WPARAM>(Message::ShowMain));
  EXPECT_TRUE(::IsWindowVisible(hwnd()));
  Send(WM_COMMAND, static_cast<WPARAM>(Message::HideMain));
  EXPECT_TRUE(::IsWindowVisible(hwnd())) << "That is no command of the menu";

  Tell(Message::HideMain);
  // Holds the launcher's check at its directory request, so that its phase can still be seen after
  // the double click.
  publisher_.AddFault({.match = "get/urls", .stallAfter = 0});
  Tell(Message::TrayNotify, 0, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(::IsWindowVisible(hwnd()));
  Await([this] { return controller().Snapshot().phase == StatePhase::kLauncher; });

  Send(WM_COMMAND, static_cast<WPARAM>(Message::ExitApp));
  Await([this] { return !IsWindowAlive(); });
}

TEST_F(MainFormTest, ShowingRestartsOnlyAnIdleFlow) {
  publisher_.AddFault({.match = kDataFile, .stallAfter = 1000});
  Start();
  Tell(Message::ShowMain, static_cast<WPARAM>(ShowMainAction::kRunGameFlow), 1);
  Await([this] { return controller().Snapshot().stateId == StateId::kDownloadFiles; });

  // The running flow was asked to launch the game at its end, by the 1 above. Neither of these
  // requests, the first with 0, may take that back.
  Tell(Message::ShowMain, static_cast<WPARAM>(ShowMainAction::kRunGameFlow), 0);
  Tell(Message::ShowMain, static_cast<WPARAM>(ShowMainAction::kCheckLauncher));
  Flush();
  EXPECT_TRUE(controller().Snapshot().launchAfterFlow);
}

TEST_F(MainFormTest, AJumpLinkOpensItsSiteAndIsReported) {
  Start();
  const CommonConfig& config = controller().commonConfig();
  const auto& row = Find<ui::Box>(L"jump_links");
  ASSERT_EQ(row.GetCount(), static_cast<int>(config.links.size()));
  Click(Center(*row.GetItemAt(2)));
  ASSERT_EQ(config.links[2].key, "Forum_video");
  EXPECT_EQ(openedUrls_, std::vector{base::Utf8ToWide(config.urlMap.at("Forum_video"))});
  // The quotes make the name match whole: the key Forum_video itself would not do.
  Await([this] { return WasReported("\"video\""); });
}

TEST_F(MainFormTest, ANewLanguageShowsOnceTheSettingsHaveClosed) {
  Start();
  const auto sub_title = [this] { return controller().commonConfig().titles.at("title_sub"); };
  const auto tooltip = [this] { return Find<ui::Box>(L"jump_links").GetItemAt(0)->GetToolTipText(); };
  const std::wstring old_sub_title = sub_title();
  const std::wstring old_tooltip = tooltip();
  Click(L"btn_settings");
  UseDialog(L"SettingForm");
  dynamic_cast<SettingForm&>(window()).editSettings().languageType = 0;
  AnswerDialog(L"btn_confirm");

  // The main window takes the new language after the dialog has closed, so a changed tooltip marks
  // when the other texts can be checked.
  Await([&] { return tooltip() != old_tooltip; });
  EXPECT_EQ(GameButton().GetText(), L"DOWNLOAD");
  EXPECT_NE(sub_title(), old_sub_title);
  EXPECT_EQ(Find<ui::Label>(L"text_title_sub").GetText(), sub_title());
}

}  // namespace
}  // namespace test
