// Keeps a window's keyboard focus and delivers its keys.
#include "ui/core/window/keyboard_router.h"

#include <algorithm>
#include <vector>

#include "ui/core/window.h"

namespace ui {
namespace {

void SendKey(Control* target, EventType type, WPARAM wparam, LPARAM lparam) {
  if (target) target->SendEvent(type, wparam, lparam, LOWORD(wparam));
}

// The tab stop after or before `current` in document order, wrapping around; null when there is none.
Control* FindTabStop(Control& root, const Control* current, bool forward) {
  std::vector<Control*> order;
  const auto collect = [&](Control* control) {
    order.push_back(control);
    return false;
  };
  root.FindControl(collect, {.visibleOnly = true, .enabledOnly = true, .parentFirst = true});

  if (!forward) std::ranges::reverse(order);
  if (const auto at = std::ranges::find(order, current); at != order.end()) std::ranges::rotate(order, at + 1);
  const auto stop = std::ranges::find_if(order, &Control::GetTabStopFlag);
  return stop == order.end() ? nullptr : *stop;
}

}  // namespace

bool KeyboardRouter::Route(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
      OnKeyDown(wparam, lparam);
      return true;
    case WM_KEYUP:
      SendKey(keyControl_.Take(), EventType::KeyUp, wparam, lparam);
      return true;
    case WM_CHAR:
      SendKey(focusControl_.get(), EventType::Char, wparam, lparam);
      return true;
    case WM_IME_STARTCOMPOSITION:
      SendKey(focusControl_.get(), EventType::ImeStartComposition, wparam, lparam);
      return true;
    case WM_IME_ENDCOMPOSITION:
      SendKey(focusControl_.get(), EventType::ImeEndComposition, wparam, lparam);
      return true;
  }
  return false;
}

void KeyboardRouter::SetFocusControl(Control* control) {
  if (control == focusControl_.get()) return;
  const ControlRef next = control;
  if (next && !TakeNativeFocus()) return;
  // Taking the native focus runs handlers, which may have done the rest.
  if (next.get() == focusControl_.get() || !DropFocus()) return;
  if (next && next->GetWindow() == &window_ && next->IsVisible() && next->IsEnabled()) GiveFocus(*next.get());
}

void KeyboardRouter::FocusNextTabControl(bool forward) {
  Control* const root = window_.GetRoot();
  if (Control* stop = root ? FindTabStop(*root, focusControl_.get(), forward) : nullptr) SetFocusControl(stop);
}

void KeyboardRouter::Forget(const Control* control) {
  if (focusControl_.get() == control) focusControl_ = {};
  if (keyControl_.get() == control) keyControl_ = {};
}

void KeyboardRouter::OnKeyDown(WPARAM wparam, LPARAM lparam) {
  Control* const focused = focusControl_.get();
  if (!focused) return;
  if (wparam != VK_TAB) {
    keyControl_ = focused;
    SendKey(focused, EventType::KeyDown, wparam, lparam);
  } else if (!(focused->IsVisible() && focused->IsEnabled() && focused->WantsTabKey())) {
    FocusNextTabControl(/*forward=*/::GetKeyState(VK_SHIFT) >= 0);
  }
}

bool KeyboardRouter::TakeNativeFocus() {
  const LifeToken alive = window_.GetWeakFlag();
  const HWND hwnd = window_.GetHWND();
  if (hwnd && ::GetFocus() != hwnd) ::SetFocus(hwnd);
  return !alive.expired();
}

bool KeyboardRouter::DropFocus() {
  const LifeToken alive = window_.GetWeakFlag();
  const ControlRef old = focusControl_;
  if (old) old->SendEvent(EventType::InnerKillFocus);
  if (alive.expired()) return false;
  focusControl_ = {};
  if (old) old->RaiseEvent(EventType::KillFocus);
  return !alive.expired();
}

void KeyboardRouter::GiveFocus(Control& control) {
  const LifeToken alive = window_.GetWeakFlag();
  focusControl_ = &control;
  control.SendEvent(EventType::InnerSetFocus);
  // The control may have passed the focus on.
  if (!alive.expired() && focusControl_) focusControl_->RaiseEvent(EventType::SetFocus);
}

}  // namespace ui
