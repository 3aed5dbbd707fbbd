// ScrollBar: its values, the places of its parts, and painting.
#include "ui/core/scroll_bar.h"

#include <algorithm>
#include <utility>

#include "ui/core/attribute.h"
#include "ui/core/scrollable_box.h"
#include "ui/core/window.h"
#include "ui/resources/dpi_manager.h"

namespace ui {

using enum ControlStateType;

ScrollBar::ScrollBar() {
  for (StateImage* images : {&background_, &thumb_.images}) images->SetControl(this);
  SetFixedWidth(kDefaultThickness, /*arrange=*/false, /*dpi_scale=*/false);
  SetFixedHeight(0);
  SetFloat(true);
}

void ScrollBar::SetScrollRange(int64_t range) {
  if (range == range_) return;
  range_ = std::max<int64_t>(range, 0);
  scrollPos_ = std::min(scrollPos_, range_);
  PlaceParts();
  if (range_ == 0) {
    SetVisible(false);
  } else if (!autoHideScroll_ && !IsVisible()) {
    SetFadeVisible(true);
  }
}

void ScrollBar::SetScrollPos(int64_t position) {
  position = std::clamp<int64_t>(position, 0, range_);
  if (std::exchange(scrollPos_, position) != position) PlaceParts();
}

void ScrollBar::SetHorizontal(bool horizontal) {
  if (std::exchange(horizontal_, horizontal) == horizontal) return;
  if (GetThickness() == 0) {
    SetFixedWidth(horizontal ? 0 : kDefaultThickness, /*arrange=*/false, /*dpi_scale=*/false);
    SetFixedHeight(horizontal ? kDefaultThickness : 0, /*dpi_scale=*/false);
  }
  if (owner_) {
    owner_->Arrange();
  } else {
    RelayoutAncestor();
  }
}

void ScrollBar::SetLineSize(int size) { lineSize_ = DpiManager::GetInstance().ScaleInt(size); }

void ScrollBar::SetThumbMinLength(int length) { thumbMinLength_ = DpiManager::GetInstance().ScaleInt(length); }

void ScrollBar::SetShowButton1(bool show) {
  button1_.shown = show;
  PlaceParts();
}

void ScrollBar::SetShowButton2(bool show) {
  button2_.shown = show;
  PlaceParts();
}

void ScrollBar::SetImage(StateImage& images, ControlStateType state, std::wstring_view image) {
  images[state].SetImageString(image);
  Invalidate();
}

void ScrollBar::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<ScrollBar> kAttributes[] = {
      {L"hor", &ScrollBar::SetHorizontal},
      {L"linesize", &ScrollBar::SetLineSize},
      {L"thumbminlength", &ScrollBar::SetThumbMinLength},
      {L"range", [](ScrollBar& bar, std::wstring_view text) { bar.SetScrollRange(ParseInt64(text)); }},
      {L"value", [](ScrollBar& bar, std::wstring_view text) { bar.SetScrollPos(ParseInt64(text)); }},
      {L"showbutton1", &ScrollBar::SetShowButton1},
      {L"showbutton2", &ScrollBar::SetShowButton2},
      {L"autohidescroll", &ScrollBar::SetAutoHideScroll},
  };
  const Keyword<StateImage*> pictured_parts[] = {{L"button1", &button1_.images},
                                                 {L"button2", &button2_.images},
                                                 {L"thumb", &thumb_.images},
                                                 {L"rail", &rail_},
                                                 {L"bk", &background_}};
  for (const auto& [part, images] : pictured_parts) {
    if (const auto state = ParseStateAttribute(name, part, L"image")) return SetImage(*images, *state, value);
  }
  if (!ApplyAttribute(kAttributes, *this, name, value)) Control::SetAttribute(name, value);
}

void ScrollBar::SetPos(Rect rect) {
  const LifeToken alive = GetWeakFlag();
  Control::SetPos(rect);
  if (!alive.expired()) PlaceParts();
}

Rect ScrollBar::Orient(const Rect& rect) const {
  return horizontal_ ? Rect{rect.top, rect.left, rect.bottom, rect.right} : rect;
}

void ScrollBar::PlaceParts() {
  const Rect bar = Orient(itemRect_);
  const int thickness = std::max(GetThickness(), 0);
  const auto span = [&](int top, int bottom) { return Orient({bar.left, top, bar.left + thickness, bottom}); };

  const int track = bar.Height() - thickness * (button1_.shown + button2_.shown);
  const bool has_thumb = track > thickness;
  const int button_length = has_thumb ? thickness : std::min(bar.Height() / 2, thickness);
  const int track_top = bar.top + (button1_.shown ? button_length : 0);
  button1_.rect = span(bar.top, track_top);
  button2_.rect = span(bar.bottom - (button2_.shown ? button_length : 0), bar.bottom);

  Rect thumb{};
  if (has_thumb) {
    // A long double holds any position exactly, and its products cannot overflow.
    const long double view = bar.Height();
    const int length = std::min(std::max(static_cast<int>(view * track / (view + range_)), thumbMinLength_), track);
    const long double travel = track - length;
    const int top = track_top + (range_ > 0 ? static_cast<int>(travel * scrollPos_ / range_) : 0);
    thumb = span(top, top + length);
  }
  if (std::exchange(thumb_.rect, thumb) != thumb) Invalidate();
}

Point ScrollBar::GetOuterScrollOffset() const { return owner_ ? owner_->GetScrollOffset() : GetScrollOffset(); }

void ScrollBar::Invalidate() {
  cacheDirty_ = true;
  if (GetWindow() && IsVisible()) GetWindow()->Invalidate(itemRect_.Translated(-GetOuterScrollOffset()));
}

// Bars come and go with the mouse, so unlike other controls they leave the layout of their ancestors alone.
void ScrollBar::SetVisible(bool visible) {
  if (visible == visible_) return;
  Invalidate();
  visible_ = visible;
  focused_ = false;
  RelayoutSelf();
  Window* const window = GetWindow();
  if (!visible && window && window->GetFocusControl() == this) window->SetFocusControl(nullptr);
}

void ScrollBar::Paint(IRenderContext& context, const Rect& dirty) {
  paintRect_ = dirty.Intersection(itemRect_);
  if (paintRect_.IsEmpty()) return;
  background_.PaintStatusImage(context, state_);
  PaintButton1(context);
  PaintButton2(context);
  if (thumb_.rect == Rect{}) return;
  thumb_.images.PaintStatusImage(context, thumb_.state, MakeDestination(thumb_.rect.Translated(-itemRect_.TopLeft())));
  PaintRail(context);
}

void ScrollBar::PaintButton(IRenderContext& context, Part& button) {
  const ControlStateType state = button.state == kNormal && IsThumbDragged() ? kHot : button.state;
  if (button.shown) PaintPart(context, button.images, state, button.rect);
}

// A square in the middle of the thumb.
void ScrollBar::PaintRail(IRenderContext& context) {
  Rect rail = Orient(thumb_.rect);
  rail.top = (rail.top + rail.bottom) / 2 - rail.Width() / 2;
  rail.bottom = rail.top + rail.Width();
  PaintPart(context, rail_, thumb_.state, Orient(rail));
}

// Pushed falls back to hot, and every state to normal.
void ScrollBar::PaintPart(IRenderContext& context, StateImage& images, ControlStateType state, const Rect& rect) {
  const std::wstring destination = MakeDestination(rect.Translated(-itemRect_.TopLeft()));
  const auto draw = [&](ControlStateType shown) { return DrawImage(context, images[shown], destination); };
  if (!draw(state) && !(state == kPushed && draw(kHot))) draw(kNormal);
}

void ScrollBar::ClearImages() {
  Control::ClearImages();
  for (StateImage* images : {&background_, &button1_.images, &button2_.images, &thumb_.images, &rail_}) {
    images->ClearCache();
  }
}

}  // namespace ui
