// Slider: places the thumb, and turns mouse input into values.
#include "ui/controls/slider.h"

#include <algorithm>
#include <utility>

#include "ui/core/attribute.h"
#include "ui/resources/dpi_manager.h"

namespace ui {

void Slider::SetThumbSize(Size size) {
  thumbSize_ = DpiManager::GetInstance().ScaleSize(size);
  Invalidate();
}

void Slider::SetProgressBarPadding(const Rect& padding) {
  progressBarPadding_ = DpiManager::GetInstance().ScaleRect(padding);
  RelayoutOrInvalidate();
}

void Slider::SetThumbStateImage(ControlStateType state, std::wstring_view image) {
  thumbImages_[state].SetImageString(image);
  Invalidate();
}

void Slider::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<Slider> kAttributes[] = {
      {L"step", &Slider::SetStep},
      {L"thumbsize", &Slider::SetThumbSize},
      {L"progressbarpadding", &Slider::SetProgressBarPadding},
  };
  if (const auto state = ParseStateAttribute(name, L"thumb", L"image")) return SetThumbStateImage(*state, value);
  if (!ApplyAttribute(kAttributes, *this, name, value)) Progress::SetAttribute(name, value);
}

int Slider::GetTravel() const {
  return IsHorizontal() ? itemRect_.Width() - thumbSize_.cx : itemRect_.Height() - thumbSize_.cy;
}

Rect Slider::GetThumbRect() const {
  const double done = ScaleDone(GetTravel());
  Point corner{(itemRect_.left + itemRect_.right - thumbSize_.cx) / 2,
               (itemRect_.top + itemRect_.bottom - thumbSize_.cy) / 2};
  if (IsHorizontal()) {
    corner.x = static_cast<int>(itemRect_.left + done);
  } else {
    corner.y = static_cast<int>(itemRect_.bottom - thumbSize_.cy - done);
  }
  return Rect::FromSize(thumbSize_, corner);
}

Rect Slider::GetProgressPos() const {
  const auto centre = [](double start, int thumb_length) { return static_cast<int>(start + thumb_length / 2 + 0.5); };
  Rect filled = Rect::FromSize(itemRect_.GetSize());
  if (IsHorizontal()) {
    filled.right = centre(ScaleDone(GetTravel()), thumbSize_.cx);
  } else {
    filled.top = centre(ScaleRemaining(GetTravel()), thumbSize_.cy);
  }
  return filled;
}

double Slider::GetValueAt(Point point) const {
  const double min = GetMinValue();
  const double max = std::max(GetMinValue(), GetMaxValue());
  const Rect centres = itemRect_.Deflated({thumbSize_.cx / 2, thumbSize_.cy / 2, thumbSize_.cx / 2, thumbSize_.cy / 2});
  if (IsHorizontal() ? point.x >= centres.right : point.y < centres.bottom && point.y <= centres.top) return max;
  const int distance = IsHorizontal() ? point.x - centres.left : centres.bottom - point.y;
  return distance <= 0 ? min : min + distance * (max - min) / GetTravel();
}

void Slider::HandleEvent(EventArgs* event) {
  if (IgnoresEvent(*event) || !ConsumeEvent(*event)) Progress::HandleEvent(event);
}

bool Slider::ConsumeEvent(const EventArgs& event) {
  const Point point = event.mousePoint + GetScrollOffset();
  switch (event.type) {
    case EventType::ButtonDown:
    case EventType::PointerDown:
    case EventType::InnerDoubleClick:
      if (IsEnabled() && GetThumbRect().Contains(point)) SetThumbHeld(true);
      return true;
    case EventType::MouseMove:
    case EventType::PointerMove:
      if (IsEnabled() && IsMousePressed()) SetValue(GetValueAt(point));
      return true;
    case EventType::ButtonUp:
    case EventType::PointerUp:
      SetThumbHeld(false);
      if (IsEnabled()) ChangeValue(GetValueAt(point));
      return true;
    case EventType::ScrollWheel:
      if (IsEnabled()) ChangeValue(GetClampedValue() + (static_cast<int>(event.wParam) > 0 ? 1.0 : -1.0) * step_);
      return true;
    default:
      return event.type == EventType::InnerMenu;
  }
}

void Slider::SetThumbHeld(bool held) {
  SetMousePressed(held);
  Invalidate();
}

// Handlers read the value before the next paint could bring it into the range.
void Slider::ChangeValue(double value) {
  SetValue(value);
  SetValue(GetClampedValue());
  RaiseEvent(EventType::ValueChange);
}

void Slider::PaintStateImages(IRenderContext& context) {
  const Rect whole = std::exchange(itemRect_, itemRect_.Deflated(progressBarPadding_));
  Progress::PaintStateImages(context);
  itemRect_ = whole;

  const std::wstring destination = MakeDestination(GetThumbRect().Translated(-itemRect_.TopLeft()));
  const auto draw = [&](ControlStateType state) { return DrawImage(context, thumbImages_[state], destination); };
  if (!draw(IsMousePressed() ? ControlStateType::kPushed : GetState())) draw(ControlStateType::kNormal);
}

void Slider::ClearImages() {
  Progress::ClearImages();
  thumbImages_.ClearCache();
}

}  // namespace ui
