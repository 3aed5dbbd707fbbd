// ScrollableBox: moving the position, and the input that moves it.
#include <algorithm>
#include <climits>
#include <utility>

#include "ui/core/scrollable_box.h"

namespace ui {
namespace {

constexpr double kStepDecelerationFraction = 0.5;
constexpr double kStepDeceleration = -0.012;

constexpr double kSlideAccelerationFraction = 0.3;
constexpr double kSlideDecelerationFraction = 0.7;
constexpr double kSlideAcceleration = 0.003;
constexpr int kSlideMaxMilliseconds = 650;

int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -INT_MAX, INT_MAX)); }

int PositionOf(const std::unique_ptr<ScrollBar>& bar) { return bar ? Saturate(bar->GetScrollPos()) : 0; }

int RangeOf(const std::unique_ptr<ScrollBar>& bar) { return bar ? Saturate(bar->GetScrollRange()) : 0; }

bool CanScroll(const std::unique_ptr<ScrollBar>& bar) { return RangeOf(bar) != 0 && bar->IsEnabled(); }

}  // namespace

Point ScrollableBox::GetScrollPos() const { return {PositionOf(horizontalScrollBar_), PositionOf(verticalScrollBar_)}; }

Size ScrollableBox::GetScrollRange() const { return {RangeOf(horizontalScrollBar_), RangeOf(verticalScrollBar_)}; }

ScrollState ScrollableBox::GetScrollState() const {
  const Size range = GetScrollRange();
  return {.vertical = range.cy != 0, .horizontal = range.cx != 0, .position = GetScrollPos()};
}

void ScrollableBox::SetScrollPos(Point position) {
  if (position.y < 0 || position.y > GetScrollRange().cy) StopScrollAnimation();
  const Point old_position = GetScrollPos();
  if (verticalScrollBar_) verticalScrollBar_->SetScrollPos(position.y);
  if (horizontalScrollBar_) horizontalScrollBar_->SetScrollPos(position.x);
  if (GetScrollPos() == old_position) return;

  UpdateChildImages(/*forward=*/GetScrollPos().y > old_position.y);
  Invalidate();
  if (GetWindow() && !suppressScrollChange_) RaiseEvent(EventType::ScrollChange);
}

void ScrollableBox::StopScrollAnimation() {
  // A step that is cut short never reaches the end that would lift the hold.
  if (scrollAnimation_.IsPlaying()) ResetScrollFlag();
  scrollAnimation_.StopAndReset();
}

void ScrollableBox::SetAxisPos(Axis axis, int position) {
  axis == Axis::kVertical ? SetScrollPosY(position) : SetScrollPosX(position);
}

void ScrollableBox::LineUp(int delta, bool animate) { Step(Axis::kVertical, /*forward=*/false, delta, animate); }

void ScrollableBox::LineDown(int delta, bool animate) { Step(Axis::kVertical, /*forward=*/true, delta, animate); }

void ScrollableBox::LineLeft(int delta, bool animate) { Step(Axis::kHorizontal, /*forward=*/false, delta, animate); }

void ScrollableBox::LineRight(int delta, bool animate) { Step(Axis::kHorizontal, /*forward=*/true, delta, animate); }

void ScrollableBox::Step(Axis axis, bool forward, int delta, bool animate) {
  const bool vertical = axis == Axis::kVertical;
  const int position = vertical ? GetScrollPos().y : GetScrollPos().x;
  const int range = vertical ? GetScrollRange().cy : GetScrollRange().cx;
  if (forward ? position >= range : position <= 0) return;
  if (delta == kScrollUnit) delta = vertical ? verticalScrollUnit_ : horizontalScrollUnit_;
  const int64_t distance = forward ? delta : -int64_t{delta};
  if (!animate) return SetAxisPos(axis, std::max(Saturate(position + distance), 0));

  const int pending_end = scrollAnimation_.GetEndValue();
  const bool adds_up = std::exchange(animatedAxis_, axis) == axis && scrollAnimation_.IsPlaying() &&
                       (forward ? pending_end > position : pending_end < position);
  scrollAnimation_.SetStartValue(position);
  scrollAnimation_.SetEndValue(Saturate((adds_up ? pending_end : position) + distance));
  scrollAnimation_.SetDecelerationFraction(kStepDecelerationFraction);
  scrollAnimation_.SetDeceleration(kStepDeceleration);
  scrollAnimation_.SetDuration(AnimationPlayer::kDerivedDuration);
  scrollAnimation_.SetStepCallback([this, axis](int value) { SetAxisPos(axis, value); });
  scrollAnimation_.SetCompleteCallback([this] { ResetScrollFlag(); });
  scrollAnimation_.Start();
}

int ScrollableBox::GetPageHeight() const { return ExcludeScrollBars(GetContentRect()).Height(); }

void ScrollableBox::PageUp() { SetScrollPosY(GetScrollPos().y - GetPageHeight()); }

void ScrollableBox::PageDown() { SetScrollPosY(Saturate(int64_t{GetScrollPos().y} + GetPageHeight())); }

void ScrollableBox::PageLeft() { SetScrollPosX(GetScrollPos().x - GetContentRect().Width()); }

void ScrollableBox::PageRight() { SetScrollPosX(Saturate(int64_t{GetScrollPos().x} + GetContentRect().Width())); }

void ScrollableBox::EndDown(bool arrange, bool animate) {
  const LifeToken alive = GetWeakFlag();
  if (arrange) ArrangeContent(GetPos());
  if (alive.expired()) return;
  // A slide that is still under way is carried into the new one.
  const int range = GetScrollRange().cy;
  const int distance = Saturate(int64_t{range} - GetScrollPos().y - GetRenderOffset().y);
  if (animate && range != 0 && distance > 0) PlayEndDownAnimation(-distance);
  SetScrollPosY(range);
}

void ScrollableBox::PlayEndDownAnimation(int start) {
  endDownAnimation_.SetStartValue(start);
  endDownAnimation_.SetEndValue(0);
  endDownAnimation_.SetAccelerationFraction(kSlideAccelerationFraction);
  endDownAnimation_.SetAcceleration(kSlideAcceleration);
  endDownAnimation_.SetDecelerationFraction(kSlideDecelerationFraction);
  endDownAnimation_.SetDuration(AnimationPlayer::kDerivedDuration);
  endDownAnimation_.SetMaxDuration(kSlideMaxMilliseconds);
  endDownAnimation_.SetStepCallback([this](int y) { SetRenderOffsetY(y); });
  endDownAnimation_.Start();
}

void ScrollableBox::TouchScrollUp(int delta) {
  if (GetScrollPos().y > 0) SetScrollPosY(GetScrollPos().y - delta);
}

void ScrollableBox::TouchScrollDown(int delta) {
  if (GetScrollPos().y < GetScrollRange().cy) SetScrollPosY(Saturate(int64_t{GetScrollPos().y} + delta));
}

void ScrollableBox::HandleEvent(EventArgs* event) {
  if (IgnoresEvent(*event) || !ScrollByEvent(*event)) Box::HandleEvent(event);
}

// Keys and wheel serve the horizontal bar only when the vertical one has no use for them.
bool ScrollableBox::ScrollByEvent(const EventArgs& event) {
  const bool vertical = CanScroll(verticalScrollBar_);
  if (!vertical && !CanScroll(horizontalScrollBar_)) return false;
  if (event.type == EventType::KeyDown) {
    return IsKeyboardEnabled() && ScrollByKey(vertical ? Axis::kVertical : Axis::kHorizontal, event.key);
  }
  if (event.type != EventType::ScrollWheel) return vertical && ScrollByTouch(event);

  if (!wheelScrollEnabled_) return false;
  const int turn = static_cast<int>(event.wParam);
  if (turn > 0) {
    vertical ? LineUp(turn) : LineLeft(turn);
  } else {
    vertical ? LineDown(-turn) : LineRight(-turn);
  }
  return true;
}

bool ScrollableBox::ScrollByKey(Axis axis, wchar_t key) {
  const bool vertical = axis == Axis::kVertical;
  switch (key) {
    case VK_PRIOR:
      vertical ? PageUp() : PageLeft();
      return true;
    case VK_NEXT:
      vertical ? PageDown() : PageRight();
      return true;
    case VK_HOME:
      vertical ? HomeUp() : HomeLeft();
      return true;
    case VK_END:
      vertical ? EndDown() : EndRight();
      return true;
    case VK_UP:
      vertical ? LineUp() : LineLeft();
      return true;
    case VK_DOWN:
      vertical ? LineDown() : LineRight();
      return true;
    default:
      return false;
  }
}

bool ScrollableBox::ScrollByTouch(const EventArgs& event) {
  switch (event.type) {
    case EventType::TouchDown:
    case EventType::PointerDown:
      if (IsEnabled()) SetMousePressed(true);
      lastTouchPoint_ = event.mousePoint;
      return true;
    case EventType::TouchMove:
    case EventType::PointerMove: {
      if (!IsMousePressed()) return false;
      const int moved = event.mousePoint.y - std::exchange(lastTouchPoint_, event.mousePoint).y;
      if (moved != 0) moved > 0 ? TouchScrollUp(moved) : TouchScrollDown(-moved);
      return true;
    }
    case EventType::TouchUp:
    case EventType::PointerUp:
      if (!IsMousePressed()) return false;
      SetMousePressed(false);
      return true;
    default:
      return false;
  }
}

bool ScrollableBox::OnMouseEnter(EventArgs* event) {
  const bool changed = Box::OnMouseEnter(event);
  if (changed) FadeScrollBars(/*visible=*/true);
  return changed;
}

bool ScrollableBox::OnMouseLeave(EventArgs* event) {
  const bool changed = Box::OnMouseLeave(event);
  if (changed) FadeScrollBars(/*visible=*/false);
  return changed;
}

void ScrollableBox::FadeScrollBars(bool visible) {
  // Hiding a bar that has the focus runs handlers.
  const LifeToken alive = GetWeakFlag();
  for (const auto* slot : {&verticalScrollBar_, &horizontalScrollBar_}) {
    if (alive.expired()) return;
    const auto& bar = *slot;
    if (CanScroll(bar) && bar->IsAutoHideScroll() && (visible || !bar->IsThumbDragged())) bar->SetFadeVisible(visible);
  }
}

}  // namespace ui
