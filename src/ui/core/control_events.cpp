// Control: sending events, and what a plain control does with them.
#include <utility>

#include "ui/core/box.h"
#include "ui/core/control.h"
#include "ui/core/window.h"

namespace ui {

void Control::AddHandler(EventType type, EventCallback callback) { handlers_.Add(type, std::move(callback)); }

void Control::AddXmlHandler(EventType type, EventCallback callback) { xmlHandlers_.Add(type, std::move(callback)); }

void Control::AddGifHandler(EventCallback callback) { gifHandlers_.push_back(std::move(callback)); }

void Control::SendEvent(EventType type, WPARAM w_param, LPARAM l_param, wchar_t key, Point mouse_point,
                        float pressure) {
  EventArgs event{type, this, GetTickCount(), mouse_point, key, w_param, l_param, pressure};
  DispatchEvent(&event);
}

void Control::RaiseEvent(EventType type, WPARAM w_param, LPARAM l_param) {
  SendEvent(type, w_param, l_param, /*key=*/0, GetWindow() ? GetWindow()->GetLastMousePoint() : Point{});
}

void Control::OnGifFinished() {
  EventArgs event{.type = EventType::Other, .sender = this};
  RunEventCallbacks(gifHandlers_, &event, GetWeakFlag());
}

void Control::DispatchEvent(EventArgs* event) {
  if (IsInternalEvent(event->type) || RunOwnHandlers(event, GetWeakFlag())) HandleEvent(event);
}

bool Control::RunOwnHandlers(EventArgs* event, const LifeToken& alive) const {
  return event->sender != this || (handlers_.Run(event, alive) && xmlHandlers_.Run(event, alive));
}

void Control::HandleEvent(EventArgs* event) {
  const LifeToken alive = GetWeakFlag();
  if (!IgnoresEvent(*event) && ConsumeEvent(event)) return;
  if (!alive.expired() && GetParent()) GetParent()->DispatchEvent(event);
}

// False lets the event climb to the parent.
bool Control::ConsumeEvent(EventArgs* event) {
  // A child's enter and leave concern its ancestors only when the mouse crossed their edge too.
  const bool from_descendant = event->sender != this && GetWindow();
  switch (event->type) {
    case EventType::SetCursor:
      ShowOwnCursor();
      return true;
    case EventType::InnerSetFocus:
      if (!IsEnabled()) return true;
      focused_ = true;
      SetState(ControlStateType::kHot);
      return true;
    case EventType::InnerKillFocus:
      focused_ = false;
      if (IsEnabled()) SetState(ControlStateType::kNormal);
      return true;
    case EventType::InnerMenu:
      if (!IsEnabled() || !IsContextMenuEnabled()) return false;
      RaiseEvent(EventType::Menu, event->wParam, event->lParam);
      return true;
    case EventType::MouseEnter:
      if (from_descendant && !ContainsPointedControl()) return true;
      OnMouseEnter(event);
      return false;
    case EventType::MouseLeave:
      if (from_descendant && ContainsPointedControl()) return true;
      OnMouseLeave(event);
      return false;
    case EventType::PointerDown:
      if (!receivePointer_) return false;
      [[fallthrough]];
    case EventType::InnerDoubleClick:
    case EventType::ButtonDown:
      OnButtonDown(event);
      return true;
    case EventType::PointerUp:
      if (!receivePointer_) return false;
      [[fallthrough]];
    case EventType::ButtonUp:
      OnButtonUp(event);
      return true;
    default:
      return false;
  }
}

bool Control::ContainsPointedControl() const {
  for (const Control* control = GetWindow()->GetPointedControl(); control; control = control->GetParent()) {
    if (control == this) return true;
  }
  return false;
}

void Control::ShowOwnCursor() const {
  const wchar_t* shape = IDC_ARROW;
  if (GetCursorType() == CursorType::kIBeam) shape = IDC_IBEAM;
  if (GetCursorType() == CursorType::kHand && IsEnabled()) shape = IDC_HAND;
  ::SetCursor(LoadCursorW(nullptr, shape));
}

bool Control::OnMouseEnter(EventArgs* /*event*/) {
  return ChangeHover(ControlStateType::kNormal, ControlStateType::kHot);
}

bool Control::OnMouseLeave(EventArgs* /*event*/) {
  return ChangeHover(ControlStateType::kHot, ControlStateType::kNormal);
}

bool Control::ChangeHover(ControlStateType from, ControlStateType to) {
  if (!IsEnabled() || state_ != from) return false;
  state_ = to;
  if (!HasHotState()) return true;
  Invalidate();
  if (AnimationPlayer* fade = animations_.GetPlayer(AnimationKind::kHot)) {
    if (to == ControlStateType::kHot) {
      fade->Continue();
    } else {
      fade->ReverseContinue();
    }
  }
  return true;
}

bool Control::OnButtonDown(EventArgs* /*event*/) {
  if (!IsEnabled()) return false;
  SetState(ControlStateType::kPushed);
  SetMousePressed(true);
  return true;
}

bool Control::OnButtonUp(EventArgs* event) {
  if (!IsMousePressed()) return false;
  SetMousePressed(false);
  if (AnimationPlayer* fade = animations_.GetPlayer(AnimationKind::kHot)) fade->Stop();
  if (!IsEnabled()) return false;

  // A lifted finger or pen does not hover.
  const bool inside = IsPointInside(event->mousePoint);
  SetState(inside && event->type != EventType::PointerUp ? ControlStateType::kHot : ControlStateType::kNormal);
  if (inside) Activate();
  return inside;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  SetState(enabled ? ControlStateType::kNormal : ControlStateType::kDisabled);
}

void Control::SetFocus() {
  if (!noFocus_ && GetWindow()) GetWindow()->SetFocusControl(this);
}

}  // namespace ui
