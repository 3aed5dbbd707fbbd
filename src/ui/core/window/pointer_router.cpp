// Delivers a window's mouse, touch and pen input, and keeps what is hovered, pressed and captured.
#include "ui/core/window/pointer_router.h"

#include <utility>

#include "ui/core/window.h"
#include "ui/core/window/native_geometry.h"
#include "ui/core/window/touch_api.h"

namespace ui {
namespace {

// Unpacks to (-1, -1), where no control is.
constexpr LPARAM kOutsideWindow = -1;

std::optional<LRESULT> ZeroIf(bool handled) { return handled ? std::optional<LRESULT>(0) : std::nullopt; }

}  // namespace

std::optional<LRESULT> PointerRouter::Route(UINT message, WPARAM wparam, LPARAM lparam) {
  const Input input{UnpackPoint(lparam), wparam, lparam};
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(input);
      break;
    case WM_LBUTTONDOWN:
      OnButtonDown(EventType::ButtonDown, input);
      break;
    case WM_LBUTTONDBLCLK:
      OnButtonDown(EventType::InnerDoubleClick, input);
      break;
    case WM_RBUTTONDOWN:
      OnButtonDown(EventType::RButtonDown, input);
      break;
    case WM_LBUTTONUP:
      OnButtonUp(EventType::ButtonUp, input);
      break;
    case WM_RBUTTONUP:
      OnButtonUp(EventType::RButtonUp, input);
      break;
    case WM_MOUSEWHEEL:
      OnWheel(wparam, lparam);
      break;
    case WM_CONTEXTMENU:
      OnContextMenu(wparam, lparam);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    case WM_KILLFOCUS:
      OnKillFocus(input);
      break;
    case WM_TOUCH:
      OnTouch(wparam, lparam);
      CloseTouchMessage(lparam);
      break;
    case WM_MOUSEHOVER:
      return ZeroIf(OnMouseHover(input));
    case WM_SETCURSOR:
      return ZeroIf(OnSetCursor(wparam, lparam));
    case WM_POINTERDOWN:
    case WM_POINTERUPDATE:
    case WM_POINTERUP:
    case WM_POINTERLEAVE:
    case WM_POINTERCAPTURECHANGED:
      return ZeroIf(OnPointer(message, wparam, lparam));
  }
  return std::nullopt;
}

void PointerRouter::LetGo() {
  if (!Send(hoverControl_.Take(), EventType::MouseLeave, {})) return;
  for (ControlRef* holder : {&pressedControl_, &touchControl_, &pointerControl_}) {
    if (!Send(holder->Take(), EventType::ButtonUp, {})) return;
  }
}

void PointerRouter::Forget(const Control* control) {
  for (ControlRef* ref : {&pointedControl_, &hoverControl_, &pressedControl_, &touchControl_, &pointerControl_}) {
    if (ref->get() == control) *ref = {};
  }
}

void PointerRouter::ForgetAll() {
  pointedControl_ = hoverControl_ = pressedControl_ = touchControl_ = pointerControl_ = {};
}

void PointerRouter::SetCapture() {
  mouseCaptured_ = true;
  ::SetCapture(window_.GetHWND());
}

void PointerRouter::ReleaseCapture() {
  mouseCaptured_ = false;
  ::ReleaseCapture();
}

void PointerRouter::OnMouseMove(const Input& input) {
  if (touchControl_ || pointerControl_) return;
  TrackMouse();
  lastMousePoint_ = input.point;
  if (!HandleMouseEnterLeave(input)) return;
  Send(pressedControl_ ? pressedControl_.get() : pointedControl_.get(), EventType::MouseMove, input);
}

void PointerRouter::OnButtonDown(EventType type, const Input& input) {
  if (touchControl_ || pointerControl_) return;
  lastMousePoint_ = input.point;
  const bool take_focus = type != EventType::InnerDoubleClick;
  if (Control* pressed = BeginPress(pressedControl_, input.point, take_focus)) Send(pressed, type, input);
}

void PointerRouter::OnButtonUp(EventType type, const Input& input) {
  lastMousePoint_ = input.point;
  if (!EndCapture()) return;
  // After the right button the control stays pressed for the WM_CONTEXTMENU that follows.
  Send(type == EventType::RButtonUp ? pressedControl_.get() : pressedControl_.Take(), type, input);
}

void PointerRouter::OnWheel(WPARAM wparam, LPARAM lparam) {
  lastMousePoint_ = ToClient(window_.GetHWND(), UnpackPoint(lparam));
  const auto delta = static_cast<WPARAM>(GET_WHEEL_DELTA_WPARAM(wparam));
  Send(FindOwnControl(lastMousePoint_), EventType::ScrollWheel, {lastMousePoint_, delta, lparam});
}

void PointerRouter::OnContextMenu(WPARAM wparam, LPARAM lparam) {
  lastMousePoint_ = ToClient(window_.GetHWND(), UnpackPoint(lparam));
  if (!pressedControl_ || !EndCapture()) return;
  Control* const pressed = pressedControl_.Take();
  Send(pressed, EventType::InnerMenu, {lastMousePoint_, wparam, reinterpret_cast<LPARAM>(pressed)});
}

void PointerRouter::OnMouseLeave() {
  tooltip_.Hide();
  const LifeToken alive = window_.GetWeakFlag();
  // A rest ends the tracking of the hover only: the mouse can still leave without another move.
  if (mouseTracking_ || hoverControl_) {
    mouseTracking_ = true;  // Or this move would start tracking a mouse that is gone.
    ::SendMessageW(window_.GetHWND(), WM_MOUSEMOVE, 0, kOutsideWindow);
  }
  if (!alive.expired()) mouseTracking_ = false;
}

void PointerRouter::OnKillFocus(const Input& input) {
  lastMousePoint_ = input.point;
  const ControlRef held = pointerControl_ ? pointerControl_ : touchControl_ ? touchControl_ : pressedControl_;
  if (!held || !held->ReleasesOnFocusLoss()) return;
  pressedControl_ = touchControl_ = pointerControl_ = {};
  if (EndCapture()) Send(held.get(), EventType::ButtonUp, input);
}

bool PointerRouter::OnMouseHover(const Input& input) {
  mouseTracking_ = false;
  const ControlRef control = window_.FindControl(input.point);
  if (!control) return false;
  if (Send(hoverControl_.get(), EventType::MouseHover, input) && control) {
    tooltip_.Show(window_.GetHWND(), *control.get());
  }
  return true;
}

bool PointerRouter::OnSetCursor(WPARAM wparam, LPARAM lparam) {
  if (LOWORD(lparam) != HTCLIENT) return false;
  // A drag keeps the cursor that it began with.
  if (pressedControl_ || touchControl_ || pointerControl_) return true;

  POINT cursor{};
  ::GetCursorPos(&cursor);
  lastMousePoint_ = ToClient(window_.GetHWND(), FromNative(cursor));
  Control* const control = window_.FindControl(lastMousePoint_);
  if (control) Send(control, EventType::SetCursor, {lastMousePoint_, wparam, lparam});
  return control != nullptr;
}

void PointerRouter::OnTouch(WPARAM wparam, LPARAM lparam) {
  const std::optional<TouchContact> contact = ReadTouchContact(wparam, lparam);
  if (!contact) return;
  const Input input{.point = ToClient(window_.GetHWND(), contact->screenPoint), .lParam = lparam};

  // A lift may carry the move flag too, and must not be lost over it.
  if (contact->flags & TOUCHEVENTF_UP) {
    touchPoint_ = input.point;
    if (EndCapture()) Send(touchControl_.Take(), EventType::TouchUp, input);
    return;
  }
  if (pressedControl_ || pointerControl_) return;

  const bool moved = std::exchange(touchPoint_, input.point) != input.point;
  if (contact->flags & TOUCHEVENTF_DOWN) {
    if (Control* touched = BeginPress(touchControl_, input.point, true)) Send(touched, EventType::TouchDown, input);
  } else if ((contact->flags & TOUCHEVENTF_MOVE) && moved && touchControl_ && HandleMouseEnterLeave(input)) {
    Send(touchControl_.get(), EventType::TouchMove, input);
  }
}

// What is not handled here comes back from the default procedure as mouse messages.
bool PointerRouter::OnPointer(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IS_POINTER_PRIMARY_WPARAM(wparam)) return true;
  const std::optional<PointerContact> contact = ReadPointerContact(GET_POINTERID_WPARAM(wparam));
  if (!contact) return false;
  if ((message == WM_POINTERDOWN || message == WM_POINTERUPDATE) && (pressedControl_ || touchControl_)) return true;

  lastMousePoint_ = ToClient(window_.GetHWND(), contact->screenPoint);
  const Input input{.point = lastMousePoint_, .lParam = lparam, .pressure = contact->pressure};
  const auto deliver = [&](Control* target, EventType type) {
    if (!target) return false;
    const bool receives = target->ReceivesPointer();
    Send(target, type, input);
    return receives;
  };
  switch (message) {
    case WM_POINTERDOWN:
      return deliver(BeginPress(pointerControl_, input.point, true), EventType::PointerDown);
    case WM_POINTERUPDATE:
      return pointerControl_ && HandleMouseEnterLeave(input) && deliver(pointerControl_.get(), EventType::PointerMove);
    default:
      return EndCapture() && deliver(pointerControl_.Take(), EventType::PointerUp);
  }
}

bool PointerRouter::Send(Control* target, EventType type, const Input& input) {
  const LifeToken alive = window_.GetWeakFlag();
  if (target) target->SendEvent(type, input.wParam, input.lParam, 0, input.point, input.pressure);
  return !alive.expired();
}

bool PointerRouter::HandleMouseEnterLeave(const Input& input) {
  pointedControl_ = window_.FindControl(input.point);
  if (pointedControl_ && pointedControl_->GetWindow() != &window_) return false;
  if (hoverControl_.get() == pointedControl_.get()) return true;

  if (hoverControl_) {
    if (!Send(hoverControl_.Take(), EventType::MouseLeave, {input.point})) return false;
    tooltip_.Hide();
  }
  hoverControl_ = pointedControl_;
  return Send(hoverControl_.get(), EventType::MouseEnter, input);
}

Control* PointerRouter::BeginPress(ControlRef& holder, Point point, bool take_focus) {
  const LifeToken alive = window_.GetWeakFlag();
  ::SetFocus(window_.GetHWND());
  Control* const control = alive.expired() ? nullptr : FindOwnControl(point);
  if (!control) return nullptr;

  holder = control;
  if (take_focus) control->SetFocus();
  if (alive.expired()) return nullptr;
  SetCapture();
  return alive.expired() ? nullptr : holder.get();
}

bool PointerRouter::EndCapture() {
  const LifeToken alive = window_.GetWeakFlag();
  ReleaseCapture();
  return !alive.expired();
}

void PointerRouter::TrackMouse() {
  if (std::exchange(mouseTracking_, true)) return;
  TRACKMOUSEEVENT request{sizeof(request), TME_HOVER | TME_LEAVE, window_.GetHWND(), tooltip_.GetDelay()};
  ::TrackMouseEvent(&request);
}

Control* PointerRouter::FindOwnControl(Point point) const {
  Control* const control = window_.FindControl(point);
  return control && control->GetWindow() == &window_ ? control : nullptr;
}

}  // namespace ui
