// The settings window and its pages.
#include "windows/settings/setting_form.h"

#include <gmock/gmock.h>

#include "dialog_fixture.h"
#include "support/game/game_driver.h"
#include "ui/controls/list_box.h"
#include "ui/controls/rich_edit.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

class SettingFormTest : public test::DialogTest {
 protected:
  // Long enough for the scroll that a tab click starts to come to its end.
  static constexpr std::chrono::milliseconds kScrollTime{1500};

  void OpenSettings() {
    SettingForm::Open(mainWindow(), RecordAnswer());
    UseNewest(L"SettingForm");
  }

  ui::ListBox& pages() { return Find<ui::ListBox>(L"setting_pages"); }
  int HighlightedTab() { return Find<ui::ListBox>(L"setting_btns").GetCurSel(); }
  void ClickTab(int index) {
    // The tab is chosen by a real click 9 pixels inside its corner, so the tests cover the list's
    // own selection as well as SelectTab.
    Click(Find<ui::Box>(L"setting_btns").GetItemAt(index)->GetPos().TopLeft() + ui::Point{9, 9});
  }

  // Click aims at the control's place in the window, which may lie outside the visible part of the
  // long page list. Settle applies the new scroll position before the click is aimed.
  void ScrollToAndClick(std::wstring_view name) {
    pages().EnsureVisible(Find(name).GetPos());
    Settle();
    Click(name);
  }

  std::string FieldText(std::wstring_view name) { return Find<ui::RichEdit>(name).GetText(); }
  // The field is emptied first because typing adds to what is there, and the click gives it the
  // focus. An empty text therefore leaves the field blank.
  void Retype(std::wstring_view name, std::wstring_view text) {
    Find<ui::RichEdit>(name).SetUTF8Text({});
    ScrollToAndClick(name);
    Type(text);
  }

  // Phase and id change in one Update, so that no snapshot pairs the new phase with the old id.
  void SetFlow(StatePhase phase, StateId id) {
    controller().status().Update([&](LauncherStatus& status) {
      status.phase = phase;
      status.stateId = id;
    });
  }
  LauncherStatus StatusAfterWorker() {
    // The empty job works as a barrier: what a button queued on the worker before it has run by
    // the time the snapshot is taken.
    test::EngineHarness::RunOnWorker([] {});
    return controller().Snapshot();
  }
};

TEST_F(SettingFormTest, EditsCountOnlyAfterAConfirm) {
  const LauncherSettings before = controller().settings();
  // Makes the same five edits each time and then leaves by the given key, so the two ways out
  // differ only in their effect.
  const auto edit_and = [&](std::wstring_view way_out) {
    OpenSettings();
    for (const wchar_t* name : {L"checkbox_start", L"option_trayicon", L"option_off", L"predlc_option_limit_speed"}) {
      ScrollToAndClick(name);
    }
    Retype(L"predlc_text_speed", L"2048");
    Act(way_out);
  };
  edit_and(L"Esc");
  EXPECT_EQ(controller().settings(), before);
  EXPECT_EQ(SettingForm::Find(), nullptr);

  edit_and(L"Enter");
  // Built from the old settings, so the comparison also catches a change to a setting that was not
  // edited.
  LauncherSettings expected = before;
  expected.automaticStart = expected.closeToHide = expected.predlcLimit = true;
  expected.autoUpdate = false;
  expected.predlcSpeed = 2048;
  EXPECT_EQ(controller().settings(), expected);

  OpenSettings();
  // The two speed limits are independent: the edits limited only the pre-download, so
  // option_nolimit_speed is still selected and text_speed is disabled.
  for (const wchar_t* name :
       {L"checkbox_start", L"option_trayicon", L"option_off", L"option_nolimit_speed", L"predlc_option_limit_speed"}) {
    EXPECT_TRUE(Find<ui::CheckBox>(name).IsSelected()) << name;
  }
  EXPECT_EQ(FieldText(L"predlc_text_speed"), "2048");
  EXPECT_FALSE(Find(L"text_speed").IsEnabled());
  EXPECT_FALSE(Find(L"vbox_set_language").IsVisible());

  for (const wchar_t* name : {L"checkbox_start", L"option_exit", L"option_on", L"predlc_option_nolimit_speed"}) {
    ScrollToAndClick(name);
  }
  EXPECT_FALSE(Find(L"predlc_text_speed").IsEnabled());
  Click(L"btn_confirm");
  // The options return to their first values, but switching the limit off keeps its number. The
  // speed stays 2048 although its field is disabled.
  expected = before;
  expected.predlcSpeed = 2048;
  EXPECT_EQ(controller().settings(), expected);
}

TEST_F(SettingFormTest, ASpeedIsCappedWhileTypingAndRaisedOnCommit) {
  OpenSettings();
  ScrollToAndClick(L"option_limit_speed");
  // The upper bound applies at each keystroke, the lower one only on Enter. A typed 5 must stay
  // visible, or nobody could go on to 512; committed as it is, it becomes 100, and so does an
  // empty field. Leading zeros and characters other than digits are dropped, so 7x5-0 reads 750.
  const struct {
    const wchar_t* typed;
    const char* shown;
    int stored;
  } kCases[] = {
      {L"20000", "10240", 10240}, {L"5", "5", 100}, {L"", "", 100}, {L"0512", "512", 512}, {L"7x5-0", "750", 750}};
  for (const auto& [typed, shown, stored] : kCases) {
    SCOPED_TRACE(shown);
    Retype(L"text_speed", typed);
    EXPECT_EQ(FieldText(L"text_speed"), shown);
    Act(L"Enter");
    // Enter in the field commits to the window's copy of the settings and leaves the window open;
    // otherwise Find would return null here.
    EXPECT_EQ(SettingForm::Find()->editSettings().downloadSpeed, stored);
    EXPECT_EQ(FieldText(L"text_speed"), std::to_string(stored));
  }
  // The first number is 2^32 + 100, which would wrap to an acceptable 100 in 32 bits. The second
  // does not fit in 64 bits either. Both must end at the upper bound.
  for (const char* pasted : {"4294967396", "99999999999999999999999"}) {
    Find<ui::RichEdit>(L"text_speed").SetUTF8Text(pasted);
    EXPECT_EQ(FieldText(L"text_speed"), "10240");
  }

  // In this field neither key closes the window.
  Click(L"text_speed");
  Act(L"Esc");
  EXPECT_THAT(answers_, IsEmpty());
  Act(L"Enter");
  // The controller's settings change only on a confirm, so this Enter reached the window: the Esc
  // before it had taken the focus out of the field.
  EXPECT_EQ(controller().settings().downloadSpeed, 10240);
}

TEST_F(SettingFormTest, TheHighlightAndTheScrollPositionFollowEachOther) {
  OpenSettings();
  const std::vector<int> offsets = pages().GetChildOffsets();
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(pages().GetScrollPos().y, 0);

  ClickTab(2);
  // The scroll passes the middle page on its way. The highlight must stay on the clicked tab in
  // every 50 ms step and not flicker to tab 1.
  for (int frame = 0; frame < 30; ++frame) {
    Skip(kScrollTime / 30);
    ASSERT_EQ(HighlightedTab(), 2);
  }
  // The last page can be too short to reach the top. If it begins at 900 and the range ends at
  // 700, the scroll rests at 700.
  EXPECT_EQ(pages().GetScrollPos().y, std::min(offsets[2], pages().GetScrollRange().cy));

  // With nothing left to scroll, a click must not leave the highlight stuck.
  ClickTab(2);
  // The position alone now decides again: a page counts from its exact offset, and one pixel
  // before it still belongs to the page above.
  pages().SetScrollPosY(offsets[1] - 1);
  EXPECT_EQ(HighlightedTab(), 0);
  pages().SetScrollPosY(offsets[1]);
  EXPECT_EQ(HighlightedTab(), 1);

  pages().SetScrollPosY(0);
  ClickTab(2);
  // After 32 ms the first scroll is still running, so the second click has to replace its target.
  Advance(std::chrono::milliseconds(32));
  ClickTab(1);
  Skip(kScrollTime);
  EXPECT_EQ(pages().GetScrollPos().y, offsets[1]);

  // Valid tabs are 0 to 2, and an index outside them is ignored.
  for (const int index : {-1, 3}) SettingForm::Find()->SelectTab(index);
  EXPECT_EQ(HighlightedTab(), 1);
}

// The pages sit in a ListBox, where a click or an arrow key would normally select an item and
// scroll it into view.
TEST_F(SettingFormTest, ClicksAndArrowKeysDoNotMoveThePages) {
  OpenSettings();
  const ui::Point blank = CenterOf(L"setting_pages") + ui::Point{200, 0};
  Click(blank);
  RightClick(blank);
  Click(L"option_exit");
  PressKey(VK_DOWN);
  PressKey(VK_END);
  Skip(kAnimationTime);
  EXPECT_EQ(pages().GetScrollPos().y, 0);
}

TEST_F(SettingFormTest, TheButtonsAndVersionsFollowTheFlow) {
  OpenSettings();
  // Finding the game is blocked only while the game phase is working. The restarting buttons need
  // a flow at rest, and kException counts as rest in the game phase but not in the launcher phase.
  const struct {
    StatePhase phase;
    StateId id;
    bool canFind, canRestart;
  } kCases[] = {
      {StatePhase::kLauncher, StateId::kNone, true, true},
      {StatePhase::kLauncher, StateId::kDownloadFiles, true, false},
      {StatePhase::kLauncher, StateId::kException, true, false},
      {StatePhase::kGame, StateId::kPrepare, false, false},
      {StatePhase::kGame, StateId::kEnterGame, true, true},
      {StatePhase::kGame, StateId::kApplyUpdate, false, false},
      {StatePhase::kGame, StateId::kException, true, true},
  };
  controller().status().Set(&LauncherStatus::displayVersion, "2.5.1");
  for (const auto& [phase, id, can_find, can_restart] : kCases) {
    SCOPED_TRACE(static_cast<int>(id));
    SetFlow(phase, id);
    // The form is told to read the status again; changing the status alone is not relied on here.
    SettingForm::Find()->RefreshPages();
    EXPECT_EQ(Find(L"btn_find_game").IsEnabled(), can_find);
    for (const wchar_t* name : {L"btn_repair_game", L"btn_launcher_update", L"btn_game_update"}) {
      EXPECT_EQ(Find(name).IsEnabled(), can_restart) << name;
    }
  }
  EXPECT_EQ(TextOf(L"label_launcher_version"), L"Current version: 1.0.0");
  EXPECT_EQ(TextOf(L"label_game_version"), L"Current version: 2.5.1");
}

TEST_F(SettingFormTest, RepairAndUpdatesCancelTheWindowAndRestartTheFlow) {
  const struct {
    const wchar_t* button;
    StatePhase phase;
    bool launches, keepsMap;
  } kCases[] = {{L"btn_game_update", StatePhase::kGame, true, true},
                {L"btn_launcher_update", StatePhase::kLauncher, false, true},
                {L"btn_repair_game", StatePhase::kGame, false, false}};
  // Written once for all rows. The repair removes it, so that row has to stay last.
  test::WriteFile(files_.GamePath("version_map.txt"), "{}");
  for (const auto& [button, phase, launches, keeps_map] : kCases) {
    SCOPED_TRACE(testing::Message() << button);
    // The row before left the flow in kPrepare, where these buttons can be disabled, so each round
    // starts from rest.
    SetFlow(StatePhase::kGame, StateId::kEnterGame);
    OpenSettings();
    ScrollToAndClick(button);
    const LauncherStatus status = StatusAfterWorker();
    EXPECT_EQ(status.stateId, StateId::kPrepare);
    EXPECT_EQ(status.phase, phase);
    EXPECT_EQ(status.launchAfterFlow, launches);
    EXPECT_EQ(test::PathExists(files_.GamePath("version_map.txt")), keeps_map);
  }
  // Each button closes the window as a cancel, so the restart does not also store edits.
  EXPECT_THAT(answers_, ElementsAre(kAnswerNo, kAnswerNo, kAnswerNo));
}

TEST_F(SettingFormTest, ARunningGameIsNeitherRepairedNorUpdated) {
  test::GameDriver game;
  ASSERT_TRUE(game.Start());
  for (const wchar_t* button : {L"btn_repair_game", L"btn_game_update"}) {
    OpenSettings();
    ScrollToAndClick(button);
  }
  // An accepted press would have led to kPrepare, as in the test above.
  EXPECT_EQ(StatusAfterWorker().stateId, StateId::kNone);
  // One message for each of the two buttons.
  EXPECT_EQ(CountMessages(LauncherWindowMessage::HideMain), 2);
  EXPECT_THAT(answers_, ElementsAre(kAnswerNo, kAnswerNo));
}

TEST_F(SettingFormTest, OnlyAFolderWithTheGameIsTaken) {
  const std::wstring first_path = controller().settings().gamePath;
  const std::wstring folder = base::Utf8ToWide(files_.LauncherPath("elsewhere"));
  test::WriteFile(files_.LauncherPath("elsewhere/other.exe"), "");
  OpenSettings();
  ui::Window& settings = window();
  ScrollToAndClick(L"btn_find_game");
  // The folder dialog answers from another thread, so the pick is over only when its effect shows,
  // here the error box.
  PickFolder(folder, [&] { return controller().Snapshot().msgBoxOpen; });
  EXPECT_EQ(Find(L"text_game_path").GetToolTipText(), first_path);
  UseNewest(L"MsgBox");
  // The box belongs to the settings window and not to the main one, so it blocks the window that
  // the user is working in.
  EXPECT_EQ(::GetWindow(hwnd(), GW_OWNER), settings.GetHWND());
  Act(L"Enter");

  // This file is what turns the same folder into an acceptable one.
  test::WriteFile(files_.LauncherPath("elsewhere/ZEPH.exe"), "");
  UseWindow(settings);
  Click(L"btn_find_game");
  PickFolder(folder, [&] { return Find(L"text_game_path").GetToolTipText() == folder; });
  // The path is written as soon as it is picked, before any confirm.
  EXPECT_THAT(test::ReadFile(files_.LauncherPath("save/EnvConfig.json")), HasSubstr("elsewhere"));
  // The window's copy must not bring the old path back.
  Click(L"btn_confirm");
  EXPECT_EQ(controller().settings().gamePath, folder);
}

TEST_F(SettingFormTest, TheLegalLinksOpenTheirPages) {
  // The links' addresses come from this configuration, so it is loaded before the buttons are
  // clicked.
  ASSERT_TRUE(controller().LoadCommonConfig());
  OpenSettings();
  ScrollToAndClick(L"btn_agreement");
  ScrollToAndClick(L"btn_privacy");
  EXPECT_THAT(openedUrls_, ElementsAre(EndsWith(L"/terms"), EndsWith(L"/privacy")));
  EXPECT_THAT(answers_, IsEmpty());
}

}  // namespace
