// ScrollBar: pressing, holding and dragging.
#include <algorithm>
#include <climits>

#include "ui/core/scroll_bar.h"
#include "ui/core/scrollable_box.h"
#include "ui/core/timer_manager.h"
#include "ui/core/window.h"

namespace ui {
namespace {

using enum ControlStateType;

constexpr unsigned kRepeatMilliseconds = 50;
constexpr int kTicksBeforeRepeat = 5;

}  // namespace

void ScrollBar::SetEnabled(bool enabled) {
  Control::SetEnabled(enabled);
  SetPartStates(enabled ? kNormal : kDisabled);
  repeatTimerFlag_.Cancel();
}

void ScrollBar::SetFocus() {
  if (owner_) {
    owner_->SetFocus();
  } else {
    Control::SetFocus();
  }
}

void ScrollBar::HandleEvent(EventArgs* event) {
  if (!IgnoresEvent(*event) && ConsumeEvent(event)) return;
  if (Box* const next = owner_ ? owner_ : GetParent()) next->DispatchEvent(event);
}

// False passes the event on, and is answered only when no handler has run.
bool ScrollBar::ConsumeEvent(EventArgs* event) {
  switch (event->type) {
    case EventType::InnerSetFocus:
    case EventType::InnerKillFocus:
    case EventType::InnerMenu:
      return true;
    case EventType::ButtonDown:
    case EventType::InnerDoubleClick:
    case EventType::PointerDown:
      if (IsEnabled()) Press(event);
      return true;
    case EventType::MouseMove:
    case EventType::PointerMove:
      if (IsMousePressed()) Drag(event->mousePoint);
      return IsMousePressed();
    case EventType::ButtonUp:
    case EventType::PointerUp:
      Release(event);
      return true;
    case EventType::MouseEnter:
      OnMouseEnter(event);
      return false;
    case EventType::MouseLeave:
      OnMouseLeave(event);
      return false;
    case EventType::SetCursor:
      if (GetCursorType() == CursorType::kIBeam) return false;
      Control::HandleEvent(event);
      return true;
    default:
      return false;
  }
}

void ScrollBar::SetPartStates(ControlStateType state) { button1_.state = button2_.state = thumb_.state = state; }

bool ScrollBar::OnMouseEnter(EventArgs* event) {
  const bool changed = Control::OnMouseEnter(event);
  if (changed) SetPartStates(kHot);
  return changed;
}

// A held bar reports no change, so a drag goes on outside it.
bool ScrollBar::OnMouseLeave(EventArgs* event) {
  const bool changed = Control::OnMouseLeave(event);
  if (changed) SetPartStates(kNormal);
  return changed;
}

void ScrollBar::Press(EventArgs* event) {
  lastScrollOffset_ = 0;
  repeatTicks_ = 0;
  repeatTimerFlag_.Cancel();
  TimerManager::GetInstance().AddCancelableTimer(
      repeatTimerFlag_.GetWeakFlag(), [this] { ScrollTimeHandle(); }, kRepeatMilliseconds,
      TimerManager::kRepeatForever);
  OnButtonDown(event);

  // Scrolling comes last: it runs the owner's handlers.
  const Point point = event->mousePoint + GetOuterScrollOffset();
  if (button1_.rect.Contains(point)) {
    button1_.state = kPushed;
    StepLine(/*forward=*/false);
  } else if (button2_.rect.Contains(point)) {
    button2_.state = kPushed;
    StepLine(/*forward=*/true);
  } else if (thumb_.rect.Contains(point)) {
    thumb_.state = kPushed;
    lastMouse_ = event->mousePoint;
    lastScrollPos_ = scrollPos_;
  } else {
    PageTowards(point);
  }
}

// Only notes the distance; the timer scrolls, however many moves arrive in between.
void ScrollBar::Drag(Point point) {
  const int travel = Orient(button2_.rect).top - Orient(button1_.rect).bottom - Orient(thumb_.rect).Height();
  if (travel == 0) return;
  const long double offset = static_cast<long double>(Along(point - lastMouse_)) * range_ / travel;
  lastScrollOffset_ = static_cast<int64_t>(std::clamp<long double>(offset, -lastScrollPos_, range_ - lastScrollPos_));
}

void ScrollBar::Release(EventArgs* event) {
  repeatTimerFlag_.Cancel();
  const bool inside = IsPointInside(event->mousePoint);
  if (IsThumbDragged()) thumb_.state = inside ? kHot : kNormal;
  for (Part* button : {&button1_, &button2_}) {
    if (IsHeld(*button)) button->state = kNormal;
  }
  // The mouse left while the bar was held, which OnMouseLeave had to ignore.
  if (!inside && IsEnabled()) SetPartStates(kNormal);
  OnButtonUp(event);
}

bool ScrollBar::OnButtonUp(EventArgs* event) {
  const bool inside = Control::OnButtonUp(event);
  if (autoHideScroll_ && owner_ && !owner_->IsPointInside(event->mousePoint)) SetFadeVisible(false);
  return inside;
}

void ScrollBar::ScrollTimeHandle() {
  if (IsThumbDragged()) return FollowDrag();
  if (++repeatTicks_ <= kTicksBeforeRepeat) return;
  if (IsHeld(button1_) || IsHeld(button2_)) return StepLine(/*forward=*/IsHeld(button2_));

  POINT cursor{};
  if (GetWindow() && GetCursorPos(&cursor) && ScreenToClient(GetWindow()->GetHWND(), &cursor)) {
    PageTowards(FromNative(cursor) + GetOuterScrollOffset());
  }
}

void ScrollBar::FollowDrag() {
  const int64_t target = lastScrollPos_ + lastScrollOffset_;
  if (!owner_) return SetScrollPos(target);
  Point position = owner_->GetScrollPos();
  (horizontal_ ? position.x : position.y) = static_cast<int>(std::min<int64_t>(target, INT_MAX));
  owner_->SetScrollPos(position);
}

void ScrollBar::StepLine(bool forward) {
  if (!owner_) {
    MoveBy(forward ? lineSize_ : -int64_t{lineSize_});
  } else if (horizontal_) {
    forward ? owner_->LineRight() : owner_->LineLeft();
  } else {
    forward ? owner_->LineDown() : owner_->LineUp();
  }
}

void ScrollBar::PageTowards(Point point) {
  const Rect thumb = Orient(thumb_.rect);
  const bool forward = Along(point) > thumb.bottom;
  if (!forward && Along(point) >= thumb.top) return;
  if (!owner_) {
    const int page = Orient(itemRect_).Height();
    MoveBy(forward ? page : -page);
  } else if (horizontal_) {
    forward ? owner_->PageRight() : owner_->PageLeft();
  } else {
    forward ? owner_->PageDown() : owner_->PageUp();
  }
}

void ScrollBar::MoveBy(int64_t distance) { SetScrollPos(scrollPos_ + std::min(distance, range_ - scrollPos_)); }

}  // namespace ui
