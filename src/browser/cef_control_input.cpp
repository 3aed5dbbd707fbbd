// CefControl: passes the window's input on to a browser that has no window to receive it.
#include <windows.h>

#include <windowsx.h>

#include <utility>

#include "browser/cef_control.h"
#include "browser/input_modifiers.h"
#include "ui/core/window.h"

namespace browser {
namespace {

// Of a press or a release.
CefMouseButton GetButton(UINT message) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) return CefMouseButton::kLeft;
  return message == WM_MBUTTONDOWN || message == WM_MBUTTONUP ? CefMouseButton::kMiddle : CefMouseButton::kRight;
}

}  // namespace

void CefControl::HandleEvent(ui::EventArgs* event) {
  if (event->type == ui::EventType::InnerSetFocus) GetBrowserHost().SendFocusEvent(true);
  if (event->type == ui::EventType::InnerKillFocus) GetBrowserHost().SendFocusEvent(false);
  CefControlBase::HandleEvent(event);
}

LRESULT CefControl::MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = IsVisible() && IsEnabled() && GetBrowser() && ForwardMessage(message, wparam, lparam);
  return 0;
}

bool CefControl::ForwardMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const ui::Point point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (message) {
    case WM_MOUSEMOVE:
      SendMouseMoveEvent(point, wparam);
      return false;
    case WM_MOUSELEAVE:
      SendMouseLeaveEvent();
      return false;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SendButtonDownEvent(GetButton(message), point, wparam);
      return false;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
      SendButtonUpEvent(GetButton(message), point, wparam);
      return false;
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      return SendDoubleClickEvent(point, wparam);
    case WM_MOUSEWHEEL:
      return SendMouseWheelEvent(point, wparam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return SendKeyEvent(CefKeyEventType::kRawKeyDown, message, wparam, lparam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return SendKeyEvent(CefKeyEventType::kKeyUp, message, wparam, lparam);
    case WM_CHAR:
    case WM_SYSCHAR:
      return SendKeyEvent(CefKeyEventType::kChar, message, wparam, lparam);
    case WM_SETCURSOR:
      return KeepPageCursor(wparam, lparam);
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      GetBrowserHost().SendCaptureLostEvent();
      return true;
    default:
      return false;
  }
}

void CefControl::SendMouseMoveEvent(ui::Point point, WPARAM wparam) {
  if (!FollowsMouseAt(point)) return SendMouseLeaveEvent();
  lastMouseMove_ = MakeMouseEvent(point, wparam);
  GetBrowserHost().SendMouseMoveEvent(*lastMouseMove_, /*leave=*/false);
}

void CefControl::SendMouseLeaveEvent() {
  if (const auto last = std::exchange(lastMouseMove_, {})) GetBrowserHost().SendMouseMoveEvent(*last, /*leave=*/true);
}

void CefControl::SendButtonDownEvent(CefMouseButton button, ui::Point point, WPARAM wparam) {
  if (!itemRect_.Contains(point)) return;
  // Moving the focus runs handlers, which may destroy the control.
  const CefBrowserHost host = GetBrowserHost();
  const CefMouseEvent event = MakeMouseEvent(point, wparam);
  SetFocus();
  host.SendMouseClickEvent(event, button, /*up=*/false, /*click_count=*/1);
}

void CefControl::SendButtonUpEvent(CefMouseButton button, ui::Point point, WPARAM wparam) {
  if (!FollowsMouseAt(point)) return;
  // This one event goes out in the coordinates of the window, not of the view.
  if (button == CefMouseButton::kRight) point = point + itemRect_.TopLeft();
  GetBrowserHost().SendMouseClickEvent(MakeMouseEvent(point, wparam), button, /*up=*/true, /*click_count=*/1);
}

bool CefControl::SendDoubleClickEvent(ui::Point point, WPARAM wparam) {
  if (!itemRect_.Contains(point)) return false;
  GetBrowserHost().SendMouseClickEvent(MakeMouseEvent(point, wparam), CefMouseButton::kLeft, /*up=*/false,
                                       /*click_count=*/2);
  return true;
}

bool CefControl::SendMouseWheelEvent(ui::Point screen_point, WPARAM wparam) {
  const ui::Point point = ScreenToClient(screen_point);
  if (::WindowFromPoint(ui::ToNative(screen_point)) != GetHostWindow() || !itemRect_.Contains(point)) return false;
  const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
  const bool sideways = IsKeyDown(VK_SHIFT);
  GetBrowserHost().SendMouseWheelEvent(MakeMouseEvent(point, wparam), sideways ? delta : 0, sideways ? 0 : delta);
  return true;
}

bool CefControl::SendKeyEvent(CefKeyEventType type, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsFocused()) return false;
  GetBrowserHost().SendKeyEvent(
      {.type = type,
       .modifiers = GetCefKeyboardModifiers(wparam, lparam),
       .windowsKeyCode = static_cast<int32_t>(wparam),
       .nativeKeyCode = static_cast<int32_t>(lparam),
       .isSystemKey = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR});
  // The page has seen the key, but Alt+F4 still closes the window.
  return message != WM_SYSKEYDOWN || wparam != VK_F4;
}

bool CefControl::KeepPageCursor(WPARAM wparam, LPARAM lparam) {
  POINT cursor;
  if (!::GetCursorPos(&cursor) || !itemRect_.Contains(ScreenToClient(ui::FromNative(cursor)))) return false;
  // The handler has made the page's cursor that of the window class, which the default procedure shows.
  ::CallWindowProcW(GetWindow()->GetPrevWndProc(), GetHostWindow(), WM_SETCURSOR, wparam, lparam);
  return true;
}

bool CefControl::FollowsMouseAt(ui::Point point) const {
  return itemRect_.Contains(point) || GetWindow()->IsCaptured();
}

ui::Point CefControl::ScreenToClient(ui::Point point) const {
  POINT native = ui::ToNative(point);
  ::ScreenToClient(GetHostWindow(), &native);
  return ui::FromNative(native);
}

CefMouseEvent CefControl::MakeMouseEvent(ui::Point point, WPARAM wparam) const {
  return {point.x - itemRect_.left, point.y - itemRect_.top, GetCefMouseModifiers(wparam)};
}

}  // namespace browser
