// RichEdit: hands the focus, the keys and the mouse to the text services.
#include <algorithm>

#include "ui/controls/edit/clipboard.h"
#include "ui/controls/edit/on_screen_keyboard_manager.h"
#include "ui/controls/edit/txt_win_host.h"
#include "ui/controls/rich_edit.h"
#include "ui/core/window.h"

namespace ui {
namespace {

// As of the message that is being handled, however long it waited in the queue.
bool IsKeyHeld(int virtual_key) { return ::GetKeyState(virtual_key) < 0; }

bool IsDigit(wchar_t character) { return character >= L'0' && character <= L'9'; }

bool IsPasteKey(WPARAM key) {
  return (key == 'V' && IsKeyHeld(VK_CONTROL)) || (key == VK_INSERT && IsKeyHeld(VK_SHIFT));
}

}  // namespace

void RichEdit::HandleEvent(EventArgs* event) {
  // A field that was disabled while it had the focus must still let go of it.
  if (event->type == EventType::InnerKillFocus) return OnFocusChange(false);
  if (!IsEnabled() || IgnoresEvent(*event)) {
    return GetParent() ? GetParent()->DispatchEvent(event) : Control::HandleEvent(event);
  }
  if (!ConsumeInput(*event)) ScrollableBox::HandleEvent(event);
}

bool RichEdit::ConsumeInput(const EventArgs& event) {
  switch (event.type) {
    case EventType::InnerSetFocus:
      OnFocusChange(true);
      return true;
    case EventType::KeyDown:
      HandleKeyDown(event);
      return true;
    case EventType::Char:
      HandleChar(event);
      return true;
    case EventType::ImeStartComposition:
      PlaceImeWindow();
      [[fallthrough]];
    case EventType::ImeEndComposition:
      imeComposing_ = event.type == EventType::ImeStartComposition;
      Invalidate();
      return true;
    case EventType::InnerDoubleClick:
      IsReadOnly() ? SelectAll() : ForwardMouseMessage(WM_LBUTTONDBLCLK, event);
      return true;
    case EventType::MouseMove:
      ForwardMouseMessage(WM_MOUSEMOVE, event);
      return true;
    case EventType::PointerDown:
      OnScreenKeyboardManager::GetInstance().ShowKeyboard(true);
      [[fallthrough]];
    case EventType::ButtonDown:
      ForwardMouseMessage(WM_LBUTTONDOWN, event);
      return true;
    case EventType::PointerUp:
    case EventType::ButtonUp:
      ForwardMouseMessage(WM_LBUTTONUP, event);
      return true;
    case EventType::RButtonDown:
      ForwardMouseMessage(WM_RBUTTONDOWN, event);
      return true;
    case EventType::RButtonUp:
      ForwardMouseMessage(WM_RBUTTONUP, event);
      return true;
    case EventType::ScrollWheel:
      return IsKeyHeld(VK_CONTROL);
    case EventType::SetCursor:
      if (!host_ || !host_->ShowCursorAt(event.mousePoint + GetScrollOffset())) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      }
      return true;
    default:
      return false;
  }
}

void RichEdit::OnFocusChange(bool focused) {
  focused_ = focused;
  imeComposing_ = false;
  if (host_) host_->Activate();
  Send(focused ? WM_SETFOCUS : WM_KILLFOCUS);
  Invalidate();
  if (focused) return;
  if (IsReadOnly() && IsEnabled()) Select(-1, 0);
  OnScreenKeyboardManager::GetInstance().ShowKeyboard(false);
}

bool RichEdit::ReportsReturn() const {
  return wantReturnMsg_ && !IsKeyHeld(VK_SHIFT) && IsKeyHeld(VK_CONTROL) == returnMsgWantCtrl_;
}

void RichEdit::HandleKeyDown(const EventArgs& event) {
  if (event.wParam == VK_RETURN && ReportsReturn()) return RaiseEvent(EventType::Return);
  if (numberOnly_ && !IsReadOnly() && IsPasteKey(event.wParam)) return PasteDigits();
  Send(WM_KEYDOWN, event.wParam, event.lParam);
}

// The text services never get to paste: the clipboard could hold anything by the time they read it.
void RichEdit::PasteDigits() {
  std::wstring text = ReadClipboardText(GetWindow() ? GetWindow()->GetHWND() : nullptr);
  std::erase_if(text, [](wchar_t character) { return !IsDigit(character); });
  if (!text.empty()) Send(EM_REPLACESEL, /*can undo*/ TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void RichEdit::HandleChar(const EventArgs& event) {
  const auto character = static_cast<wchar_t>(event.wParam);
  if (character == L'\t' && !wantTab_) return RaiseEvent(EventType::Tab);
  // The character of a Return that was reported.
  if ((character == L'\r' || character == L'\n') && ReportsReturn()) return;
  if (!numberOnly_ || IsDigit(character)) Send(WM_CHAR, event.wParam, event.lParam);
}

// Not from the event's lParam, which for a finger or a pen is in screen coordinates.
void RichEdit::ForwardMouseMessage(UINT message, const EventArgs& event) {
  if (!host_) return;
  const Point point = event.mousePoint + GetScrollOffset() - host_->GetOrigin();
  Send(message, event.wParam, MAKELPARAM(point.x, point.y));
}

void RichEdit::PlaceImeWindow() {
  if (!host_ || !GetWindow()) return;
  const HWND hwnd = GetWindow()->GetHWND();
  const HIMC context = ::ImmGetContext(hwnd);
  if (!context) return;
  const Point caret = host_->GetOrigin() + caretPos_ - GetScrollOffset();
  COMPOSITIONFORM form{CFS_POINT, {std::max(caret.x, 1), std::max(caret.y, 1)}, {}};
  ::ImmSetCompositionWindow(context, &form);
  ::ImmReleaseContext(hwnd, context);
}

}  // namespace ui
