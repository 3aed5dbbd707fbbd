// What every dialog owes its opener: modality, and one answer.
#include <gmock/gmock.h>

#include "dialog_fixture.h"
#include "windows/dialogs/msg_box.h"
#include "windows/dialogs/options_box.h"
#include "windows/dialogs/pre_dlc_form.h"
#include "windows/dialogs/setup_path_form.h"
#include "windows/settings/setting_form.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ModalFormTest : public test::DialogTest {
 protected:
  // The one string both picks the form and tells UseNewest which window to take over, so a row of
  // a table can name its form as text.
  void OpenForm(std::wstring_view name) {
    const HWND owner = mainWindow();
    const DialogCallback callback = RecordAnswer();
    if (name == L"MsgBox")
      MsgBox::Open({.owner = owner, .noButtonText = L"N", .yesButtonText = L"Y", .callback = callback});
    // No case below picks another option, so the 2 given here is the answer that btn_ok, Enter and
    // Alt+F4 all bring back.
    if (name == L"OptionsBox") OptionsBox::Open({owner, {}, L"group", {L"A", L"B", L"C"}, 2, {}, callback});
    if (name == L"PreDlcForm") PreDlcForm::Open(owner, callback);
    if (name == L"SetupPathForm") SetupPathForm::Open(owner, callback);
    if (name == L"SettingForm") SettingForm::Open(owner, callback);
    UseNewest(name);
  }
};

TEST_F(ModalFormTest, EachWayOutAnswersOnceAndFreesTheOwner) {
  // An empty list means that the callback must stay silent. Esc on the OptionsBox is the only such
  // row; Alt+F4 there still answers 2, while both give 0 on the MsgBox.
  const struct {
    const wchar_t *form, *action;
    std::vector<int> answers;
  } kCases[] = {
      {L"MsgBox", L"btn_yes", {1}},         {L"MsgBox", L"btn_no", {0}},
      {L"MsgBox", L"Enter", {1}},           {L"MsgBox", L"Esc", {0}},
      {L"MsgBox", L"Alt+F4", {0}},          {L"MsgBox", L"WM_CLOSE", {0}},
      {L"OptionsBox", L"btn_ok", {2}},      {L"OptionsBox", L"Enter", {2}},
      {L"OptionsBox", L"Alt+F4", {2}},      {L"OptionsBox", L"Esc", {}},
      {L"PreDlcForm", L"btn_confirm", {1}}, {L"PreDlcForm", L"Enter", {1}},
      {L"PreDlcForm", L"btn_cancel", {0}},  {L"PreDlcForm", L"btn_close", {0}},
      {L"PreDlcForm", L"Esc", {0}},         {L"SetupPathForm", L"btn_ok", {1}},
      {L"SetupPathForm", L"Enter", {1}},    {L"SetupPathForm", L"btn_close", {0}},
      {L"SetupPathForm", L"Esc", {0}},      {L"SettingForm", L"btn_confirm", {1}},
      {L"SettingForm", L"Enter", {1}},      {L"SettingForm", L"btn_cancel", {0}},
      {L"SettingForm", L"btn_close", {0}},  {L"SettingForm", L"Esc", {0}},
  };
  for (const auto& [form, action, answers] : kCases) {
    SCOPED_TRACE(testing::Message() << form << ", " << action);
    answers_.clear();
    OpenForm(form);
    EXPECT_FALSE(IsMainEnabled());

    Act(action);
    // Checked before Skip, so the owner has to be free as the fade begins and not when the window
    // is gone.
    EXPECT_TRUE(IsMainEnabled());
    // All of these arrive during the fade.
    for (const wchar_t* again : {L"Enter", L"Esc", L"Alt+F4"}) Act(again);
    // An action can also be a key such as Esc, which names no control and so has nothing to click
    // again.
    if (window().FindControl(action)) Click(action);
    Skip(kAnimationTime);
    // A second answer from the repeated input would lengthen the list, for example {1, 0} instead
    // of {1}.
    EXPECT_EQ(answers_, answers);
    EXPECT_FALSE(IsWindowAlive());
  }
}

TEST_F(ModalFormTest, TheAnswerIsPostedNotCalled) {
  OpenForm(L"MsgBox");
  ::SendMessageW(hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  // SendMessageW returns once the window procedure has handled the key, so an answer called
  // directly would already be in the list. Settle then lets the posted one arrive.
  EXPECT_THAT(answers_, IsEmpty());
  Settle();
  EXPECT_THAT(answers_, ElementsAre(kAnswerNo));
}

TEST_F(ModalFormTest, TheOwnerStaysDisabledUntilItsLastDialogCloses) {
  OpenForm(L"PreDlcForm");
  // Kept by reference because the next OpenForm moves window() on to the message box.
  ui::Window& first = window();
  OpenForm(L"MsgBox");
  Act(L"btn_yes");
  // Both dialogs share one owner, and the first still holds it.
  EXPECT_FALSE(IsMainEnabled());
  Skip(kAnimationTime);
  EXPECT_EQ(::GetFocus(), first.GetHWND());

  UseWindow(first);
  Act(L"Esc");
  EXPECT_TRUE(IsMainEnabled());
  EXPECT_THAT(answers_, ElementsAre(kAnswerYes, kAnswerNo));
}

}  // namespace
