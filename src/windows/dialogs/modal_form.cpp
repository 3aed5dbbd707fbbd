// What the launcher's dialogs share: they are modal, fade out, and answer once.
#include "windows/dialogs/modal_form.h"

#include <ranges>

#include "engine/engine_threads.h"
#include "ui/core/global_manager.h"

namespace {

// Windows uses the low four bits of a system command itself.
constexpr WPARAM kSysCommandMask = 0xFFF0;

// Releases are left out: they end a press that began before the answer.
bool StartsInput(UINT message) {
  return message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
}

HWND OwnerOf(const ui::Window& window) { return ::GetWindow(window.GetHWND(), GW_OWNER); }

}  // namespace

void DialogText::ShowIn(ui::Label* label) const {
  if (!label) return;
  if (isTextId) {
    label->SetTextId(text);
  } else {
    label->SetText(text);
  }
}

bool ModalForm::Close(int code) {
  if (std::exchange(closing_, true)) return false;
  ReleaseOwner();
  return WindowImplBase::Close(code);
}

LRESULT ModalForm::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (closing_ && StartsInput(message)) return 0;
  return WindowImplBase::HandleMessage(message, wparam, lparam);
}

void ModalForm::Answer(int answer) {
  if (closing_) return;
  Close();
  if (resultCallback_) PostToUi([callback = std::move(resultCallback_), answer] { callback(answer); });
}

bool ModalForm::OnKey(WPARAM key, LPARAM) {
  if (key == VK_ESCAPE) FormCloseWithCancel();
  return false;
}

void ModalForm::InitWindow() {
  ui::Box* const root = GetRoot()->AsBox();
  if (!root) return;
  root->AddBubbledHandler(ui::EventType::Click, ToWeakCallback([this](ui::EventArgs* event) {
                            if (!closing_) OnClick(event->sender->GetName());
                            return true;
                          }));
}

LRESULT ModalForm::OnKeyDown(UINT, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = OnKey(wparam, lparam) || closing_;
  return 0;
}

LRESULT ModalForm::OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  if ((wparam & kSysCommandMask) != SC_CLOSE) return WindowImplBase::OnSysCommand(message, wparam, lparam, handled);
  OnSystemClose();
  return 0;
}

LRESULT ModalForm::OnClose(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  if (closing_) return WindowImplBase::OnClose(message, wparam, lparam, handled);
  // It comes from outside. Going at once would leave the owner disabled for good.
  OnSystemClose();
  return 0;
}

void ModalForm::BeginModal(DialogCallback callback) {
  resultCallback_ = std::move(callback);
  ::EnableWindow(OwnerOf(*this), FALSE);
  CenterWindow();
  ShowWindow();
}

void ModalForm::ReleaseOwner() {
  // The engine may put a box over the main window while another dialog holds it.
  if (const ModalForm* sibling = FindOpenSibling()) {
    ::SetFocus(sibling->GetHWND());
  } else if (const HWND owner = OwnerOf(*this)) {
    ::EnableWindow(owner, TRUE);
    ::SetFocus(owner);
  }
}

ModalForm* ModalForm::FindOpenSibling() const {
  for (ui::Window* window : ui::GlobalManager::GetWindows() | std::views::reverse) {
    auto* const form = dynamic_cast<ModalForm*>(window);
    if (form && !form->closing_ && OwnerOf(*form) == OwnerOf(*this)) return form;
  }
  return nullptr;
}
