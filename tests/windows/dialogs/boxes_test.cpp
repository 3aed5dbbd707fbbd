// The message box and the options box.
#include <gmock/gmock.h>

#include "dialog_fixture.h"
#include "ui/controls/option.h"
#include "windows/dialogs/msg_box.h"
#include "windows/dialogs/pre_dlc_form.h"

namespace {

using testing::ElementsAre;
using MsgBoxTest = test::DialogTest;
using OptionsBoxTest = test::DialogTest;

TEST_F(MsgBoxTest, AnIdWinsOverALiteralText) {
  controller().PostMsgBoxRequest({.titleId = L"STRING_NOTICE",
                                  .titleText = L"unused",
                                  .text = L"100% literal",
                                  .detailId = L"STRING_THAT_IS_MISSING",
                                  .yesButtonId = L"STRING_CONFIRM",
                                  .noButtonText = L"unused"});
  UseNewest(L"MsgBox");
  EXPECT_EQ(TextOf(L"title"), L"Warning");
  EXPECT_EQ(TextOf(L"content"), L"100% literal");
  EXPECT_EQ(TextOf(L"detail"), L"");
  EXPECT_EQ(TextOf(L"btn_yes"), L"CONFIRM");
  EXPECT_FALSE(Find(L"btn_no").IsVisible());
  EXPECT_NEAR(CenterOf(L"btn_yes").x, CenterOf(L"title").x, 1);
}

TEST_F(MsgBoxTest, ALongDetailMakesRoomButNeverPushesTheButtonsOut) {
  const auto button_y_with = [&](size_t length) {
    controller().PostMsgBoxRequest(
        {.text = L"Failed.", .detailText = std::wstring(length, L'x'), .yesButtonText = L"OK"});
    UseNewest(L"MsgBox");
    EXPECT_LT(Find(L"detail").GetPos().bottom, Find(L"btn_yes").GetPos().top);
    EXPECT_LT(Find(L"btn_yes").GetPos().bottom, window().GetRoot()->GetPos().bottom);
    return CenterOf(L"btn_yes").y;
  };
  EXPECT_LT(button_y_with(10), button_y_with(20'000));
}

TEST_F(MsgBoxTest, WithoutAYesButtonEnterAnswersNo) {
  controller().PostMsgBoxRequest({.noButtonText = L"Later", .callback = RecordAnswer()});
  UseNewest(L"MsgBox");
  EXPECT_EQ(TextOf(L"btn_no"), L"Later");
  Act(L"Enter");
  EXPECT_THAT(answers_, ElementsAre(kAnswerNo));
}

TEST_F(MsgBoxTest, SwappedButtonsTradeLooksButNotAnswers) {
  const auto looks = [&](bool swap) {
    controller().PostMsgBoxRequest(
        {.noButtonText = L" ", .yesButtonText = L" ", .callback = RecordAnswer(), .swapButtons = swap});
    UseNewest(L"MsgBox");
    // The focused button looks hot.
    window().SetFocusControl(nullptr);
    Skip(kAnimationTime);
    const std::pair colors{Pixel(CenterOf(L"btn_yes")), Pixel(CenterOf(L"btn_no"))};
    Click(L"btn_yes");
    return colors;
  };
  const auto [yes, no] = looks(false);
  EXPECT_NE(yes, no);
  EXPECT_EQ(looks(true), std::pair(no, yes));
  EXPECT_THAT(answers_, ElementsAre(kAnswerYes, kAnswerYes));
}

TEST_F(MsgBoxTest, ClosingClearsTheFlagAndRefreshesTheMainWindow) {
  controller().ShowMsgBox(nullptr, {}, {}, {}, L"STRING_CONFIRM");
  UseNewest(L"MsgBox");
  EXPECT_TRUE(controller().Snapshot().msgBoxOpen);
  Act(L"Esc");
  Skip(kAnimationTime);
  EXPECT_FALSE(controller().Snapshot().msgBoxOpen);
  EXPECT_EQ(CountMessages(LauncherWindowMessage::RefreshState), 1);
}

TEST_F(MsgBoxTest, ABoxThatGoesWithItsOwnerClearsTheFlagToo) {
  PreDlcForm::Open(mainWindow(), {});
  UseNewest(L"PreDlcForm");
  controller().ShowMsgBox(hwnd(), {}, {}, {}, L"STRING_CONFIRM");
  Settle();
  Act(L"Alt+F4");
  Skip(kAnimationTime);
  EXPECT_FALSE(controller().Snapshot().msgBoxOpen);
}

TEST_F(OptionsBoxTest, AnswersTheChoiceThatTheUserSelected) {
  controller().ShowOptionsBox(L"STRING_SHUT_OPTION_NOTICE", L"shutdown_options",
                              {L"STRING_SHUT_OPTION_TRAYICON", L"STRING_SHUT_OPTION_EXIT"}, L"STRING_CONFIRM",
                              RecordAnswer());
  UseNewest(L"OptionsBox");
  EXPECT_EQ(TextOf(L"content"), L"Click the Close button to:");
  EXPECT_EQ(TextOf(L"btn_ok"), L"CONFIRM");
  auto& tray = dynamic_cast<ui::Option&>(*Find<ui::Box>(L"option_vlist").GetItemAt(0));
  auto& exit = dynamic_cast<ui::Option&>(*Find<ui::Box>(L"option_vlist").GetItemAt(1));
  EXPECT_EQ(exit.GetText(), L"Exit Launcher");
  EXPECT_TRUE(tray.IsSelected());

  Click(exit.GetPos().TopLeft() + ui::Point{10, 10});
  EXPECT_FALSE(tray.IsSelected());
  Click(L"btn_ok");
  EXPECT_THAT(answers_, ElementsAre(1));
}

}  // namespace
