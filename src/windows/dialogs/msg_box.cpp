// The message box: a title, a text, a line of detail and up to two buttons.
#include "windows/dialogs/msg_box.h"

#include <utility>

#include "engine/launcher_controller.h"

namespace {

// Builds a message box from a request and reports when it goes. Texts must be set before Show,
// because InitWindow copies them into the labels and buttons; the looks are swapped only
// afterwards, since that needs the buttons InitWindow has found. A click ends in Answer, which
// closes the box through the Close override here and posts the callback.
constexpr wchar_t kYesButton[] = L"btn_yes";
constexpr wchar_t kNoButton[] = L"btn_no";

// The id wins when both are given; with neither, the result is an empty literal text.
DialogText IdOrText(const std::wstring& id, const std::wstring& text) { return {!id.empty(), id.empty() ? text : id}; }

void SetUpButton(ui::Button& button, const DialogText& caption) {
  caption.ShowIn(&button);
  button.SetFadeVisible(!caption.text.empty());
}

void ReportBoxGone() {
  LauncherController& controller = LauncherController::GetInstance();
  controller.status().Set(&LauncherStatus::msgBoxOpen, false);
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
}

}  // namespace

bool MsgBox::Open(const MsgBoxRequest& request) {
  auto box = std::make_unique<MsgBox>();
  box->SetTexts(IdOrText(request.titleId, request.titleText), IdOrText(request.textId, request.text),
                IdOrText(request.detailId, request.detailText));
  // One id is enough to make both captions ids. With only yesButtonId set, the no button gets an
  // empty id and is hidden, even if noButtonText has a value.
  if (request.noButtonId.empty() && request.yesButtonId.empty()) {
    box->SetButtonTexts(request.noButtonText, request.yesButtonText);
  } else {
    box->SetButtonTextIds(request.noButtonId, request.yesButtonId);
  }
  return Show(std::move(box), request.owner, request.callback, request.swapButtons);
}

bool MsgBox::Show(std::unique_ptr<MsgBox> box, HWND owner, DialogCallback callback, bool swap_buttons) {
  MsgBox* const shown = OpenModal(std::move(box), owner, std::move(callback));
  if (shown && swap_buttons) shown->SwapButtonLooks();
  return shown != nullptr;
}

void MsgBox::SetTexts(DialogText title, DialogText content, DialogText detail) {
  title_ = std::move(title);
  content_ = std::move(content);
  detail_ = std::move(detail);
}

void MsgBox::SetButtonTexts(const std::wstring& no_text, const std::wstring& yes_text) {
  noText_ = {.text = no_text};
  yesText_ = {.text = yes_text};
}

void MsgBox::SetButtonTextIds(const std::wstring& no_id, const std::wstring& yes_id) {
  SetButtonTexts(no_id, yes_id);
  noText_.isTextId = yesText_.isTextId = true;
}

bool MsgBox::Close(int code) {
  // Has to be tested before ModalForm::Close marks the form as closing. That mark keeps a second
  // Close, and the OnDestroy that follows a normal close, from reporting again.
  if (!IsClosing()) ReportBoxGone();
  return ModalForm::Close(code);
}

void MsgBox::InitWindow() {
  ModalForm::InitWindow();
  title_.ShowIn(FindControl<ui::Label>(L"title"));
  content_.ShowIn(FindControl<ui::Label>(L"content"));
  detail_.ShowIn(FindControl<ui::Label>(L"detail"));

  yesButton_ = FindControl<ui::Button>(kYesButton);
  noButton_ = FindControl<ui::Button>(kNoButton);
  // If the skin lacks either button, neither is set up and the focus is not moved.
  if (!yesButton_ || !noButton_) return;
  SetUpButton(*yesButton_, yesText_);
  SetUpButton(*noButton_, noText_);
  (yesText_.text.empty() ? noButton_ : yesButton_)->SetFocus();
}

void MsgBox::OnClick(const std::wstring& name) {
  if (name == kYesButton) {
    Answer(kAnswerYes);
  } else if (name == kNoButton || name == kCloseButton) {
    Answer(kAnswerNo);
  }
}

LRESULT MsgBox::OnDestroy(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  // Its owner took it along. The flag would otherwise hold back automatic updates for good.
  if (!IsClosing()) ReportBoxGone();
  return ModalForm::OnDestroy(message, wparam, lparam, handled);
}

void MsgBox::SwapButtonLooks() {
  if (!yesButton_ || !noButton_) return;
  using enum ui::ControlStateType;
  // The yes button's values are set aside first, because its setters overwrite them before the no
  // button can take them. Only images and text colours change places: names and captions stay, so
  // btn_yes still answers kAnswerYes.
  for (const ui::ControlStateType state : {kNormal, kHot, kPushed, kDisabled}) {
    const std::wstring yes_image = yesButton_->GetStateImage(state);
    const std::wstring yes_color = yesButton_->GetStateTextColor(state);
    yesButton_->SetStateImage(state, noButton_->GetStateImage(state));
    yesButton_->SetStateTextColor(state, noButton_->GetStateTextColor(state));
    noButton_->SetStateImage(state, yes_image);
    noButton_->SetStateTextColor(state, yes_color);
  }
}
