// ScrollableBox: its bars, its layout and painting.
#include "ui/core/scrollable_box.h"

#include <cstdlib>
#include <utility>

#include "ui/core/attribute.h"
#include "ui/render/render_context.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

// Children this far above and below the view keep their pictures.
constexpr int kImageReach = 730;

int ParseLength(std::wstring_view text) { return DpiManager::GetInstance().ScaleInt(ParseCoordinate(text)); }

}  // namespace

ScrollableBox::ScrollableBox(std::unique_ptr<Layout> layout) : Box(std::move(layout)) {}

void ScrollableBox::SetAttribute(std::wstring_view name, std::wstring_view value) {
  using Text = std::wstring_view;
  static constexpr Attribute<ScrollableBox> kAttributes[] = {
      {L"vscrollbar",
       [](ScrollableBox& box, Text text) { box.EnableScrollBar(ParseBool(text), box.GetHorizontalScrollBar()); }},
      {L"hscrollbar",
       [](ScrollableBox& box, Text text) { box.EnableScrollBar(box.GetVerticalScrollBar(), ParseBool(text)); }},
      {L"vscrollbarstyle",
       [](ScrollableBox& box, Text text) {
         box.EnableScrollBar(true, box.GetHorizontalScrollBar());
         box.GetVerticalScrollBar()->ApplyAttributeList(text);
       }},
      {L"hscrollbarstyle",
       [](ScrollableBox& box, Text text) {
         box.EnableScrollBar(box.GetVerticalScrollBar(), true);
         box.GetHorizontalScrollBar()->ApplyAttributeList(text);
       }},
      {L"scrollbarpadding",
       [](ScrollableBox& box, Text text) {
         box.scrollBarPadding_ = DpiManager::GetInstance().ScaleRect(ParseRect(text));
       }},
      {L"vscrollunit", [](ScrollableBox& box, Text text) { box.verticalScrollUnit_ = ParseLength(text); }},
      {L"hscrollunit", [](ScrollableBox& box, Text text) { box.horizontalScrollUnit_ = ParseLength(text); }},
      {L"scrollbarfloat", &ScrollableBox::scrollBarFloat_},
      {L"holdend", &ScrollableBox::SetHoldEnd},
  };
  if (!ApplyAttribute(kAttributes, *this, name, value)) Box::SetAttribute(name, value);
}

void ScrollableBox::EnableScrollBar(bool vertical, bool horizontal) {
  EnableBar(verticalScrollBar_, vertical, Axis::kVertical);
  EnableBar(horizontalScrollBar_, horizontal, Axis::kHorizontal);
  Arrange();
}

void ScrollableBox::EnableBar(std::unique_ptr<ScrollBar>& bar, bool enable, Axis axis) {
  if (!enable) bar.reset();
  if (!enable || bar) return;
  bar = std::make_unique<ScrollBar>();
  bar->SetScrollRange(0);
  bar->SetHorizontal(axis == Axis::kHorizontal);
  bar->SetOwner(this);
  bar->SetWindowAndParent(GetWindow(), this, /*init=*/false);
  bar->SetClass(axis == Axis::kHorizontal ? L"hscrollbar" : L"vscrollbar");
}

std::vector<ScrollBar*> ScrollableBox::GetScrollBars() const {
  std::vector<ScrollBar*> bars;
  if (verticalScrollBar_) bars.push_back(verticalScrollBar_.get());
  if (horizontalScrollBar_) bars.push_back(horizontalScrollBar_.get());
  return bars;
}

void ScrollableBox::SetWindowAndParent(Window* window, Box* parent, bool init) {
  for (ScrollBar* bar : GetScrollBars()) bar->SetWindowAndParent(window, this, init);
  Box::SetWindowAndParent(window, parent, init);
}

void ScrollableBox::SetMouseEnabled(bool enabled) {
  for (ScrollBar* bar : GetScrollBars()) bar->SetMouseEnabled(enabled);
  Box::SetMouseEnabled(enabled);
}

Control* ScrollableBox::FindControl(const ControlPredicate& matches, const FindOptions& options) {
  if (!IsSearchable(options)) return nullptr;
  for (ScrollBar* bar : GetScrollBars()) {
    if (Control* found = bar->FindControl(matches, options)) return found;
  }
  return Box::FindControl(matches, options);
}

void ScrollableBox::SetPos(Rect rect) {
  // A change of the bars repeats the layout from within. Sane content settles in a few rounds; a skin's need not.
  constexpr int kMaxLayoutDepth = 16;
  if (layoutDepth_ == kMaxLayoutDepth) return;

  const LifeToken alive = GetWeakFlag();
  const bool stay_at_end = holdEnd_ && GetScrollRange().cy != 0 && GetScrollPos().y == GetScrollRange().cy;
  ++layoutDepth_;
  ArrangeContent(rect);
  if (alive.expired()) return;
  --layoutDepth_;
  if (stay_at_end) EndDown(/*arrange=*/false, /*animate=*/false);
}

// Each step may run resize handlers.
void ScrollableBox::ArrangeContent(Rect rect) {
  const LifeToken alive = GetWeakFlag();
  Control::SetPos(rect);
  if (alive.expired()) return;
  rect = itemRect_;
  const Size required = CalcRequiredSize(GetContentRect());
  if (!alive.expired()) UpdateVerticalScrollBar(rect, required.cy);
  if (!alive.expired()) UpdateHorizontalScrollBar(rect, required.cx);
}

Size ScrollableBox::CalcRequiredSize(const Rect& content) {
  if (GetItems().empty()) return {};
  const LifeToken alive = GetWeakFlag();
  const Size required = GetLayout()->SetPos(GetItems(), scrollBarFloat_ ? content : ExcludeScrollBars(content));
  if (!alive.expired()) UpdateChildOffsets();
  return required;
}

Rect ScrollableBox::ExcludeScrollBars(Rect rect) const {
  if (HasRange(verticalScrollBar_.get())) rect.right -= verticalScrollBar_->GetFixedWidth();
  if (HasRange(horizontalScrollBar_.get())) rect.bottom -= horizontalScrollBar_->GetFixedHeight();
  return rect;
}

void ScrollableBox::UpdateChildOffsets() {
  const ScrollState scroll = GetScrollState();
  if (!scroll.vertical && !scroll.horizontal) return;
  childOffsets_.clear();
  int offset = 0;
  for (const auto& child : GetItems()) {
    childOffsets_.push_back(offset);
    offset += (scroll.horizontal ? child->GetPos().Width() : child->GetPos().Height()) + GetLayout()->GetChildMargin();
  }
}

void ScrollableBox::UpdateVerticalScrollBar(const Rect& rect, int required_height) {
  if (!verticalScrollBar_) return;
  Rect place = rect.Deflated(scrollBarPadding_);
  place.left = place.right - verticalScrollBar_->GetFixedWidth();
  UpdateScrollBar(*verticalScrollBar_, place, required_height - rect.Deflated(GetLayout()->GetPadding()).Height());
}

void ScrollableBox::UpdateHorizontalScrollBar(const Rect& rect, int required_width) {
  if (!horizontalScrollBar_) return;
  Rect place = rect.Deflated(scrollBarPadding_);
  place.top = place.bottom - horizontalScrollBar_->GetFixedHeight();
  UpdateScrollBar(*horizontalScrollBar_, place, required_width - rect.Deflated(GetLayout()->GetPadding()).Width());
}

// A bar that comes or goes may change the children's room, so the layout is repeated.
void ScrollableBox::UpdateScrollBar(ScrollBar& bar, const Rect& place, int overflow) {
  const LifeToken alive = GetWeakFlag();
  const LifeToken bar_alive = bar.GetWeakFlag();
  if (!HasRange(&bar)) {
    if (overflow <= 0) return;
    bar.SetScrollRange(overflow);
    const bool was_in_relayout = std::exchange(inScrollBarRelayout_, true);
    SetPos(itemRect_);
    if (!alive.expired()) inScrollBarRelayout_ = was_in_relayout;
  } else if (overflow <= 0 && !inScrollBarRelayout_) {
    bar.SetScrollRange(0);
    if (!alive.expired()) SetPos(itemRect_);
  } else {
    bar.SetPos(place);
    if (bar_alive.expired()) return;
    // Content that fits only because the bar has just come keeps the bar, or the two layouts would alternate for ever.
    const int64_t old_position = bar.GetScrollPos();
    bar.SetScrollRange(std::abs(overflow));
    if (!bar_alive.expired() && bar.GetScrollPos() < old_position) SetPos(itemRect_);
  }
}

void ScrollableBox::PaintChildren(IRenderContext& context, const Rect& dirty) {
  if (!dirty.Intersects(itemRect_)) return;
  for (const auto& child : GetItems()) {
    if (child->IsVisible()) PaintChild(context, *child, dirty);
  }
  PaintScrollBars(context, dirty);

  static bool first_paint = true;
  if (std::exchange(first_paint, false)) UpdateChildImages(/*forward=*/true);
}

void ScrollableBox::PaintChild(IRenderContext& context, Control& child, const Rect& dirty) {
  if (child.IsFloat()) return child.PaintWithAlpha(context, dirty);

  // The render offset slides the content behind a view that stays where it is.
  const Rect view = GetContentRect().Translated(GetRenderOffset()).Intersection(dirty);
  const Rect shown = view.Translated(GetScrollPos());
  if (!shown.Intersects(child.GetItemRect())) return;
  const AutoClip clip(context, view);
  const Point origin = context.OffsetWindowOrg(GetScrollPos());
  child.PaintWithAlpha(context, shown);
  context.SetWindowOrg(origin);
}

void ScrollableBox::PaintScrollBars(IRenderContext& context, const Rect& dirty) {
  for (ScrollBar* bar : {horizontalScrollBar_.get(), verticalScrollBar_.get()}) {
    if (bar && bar->IsVisible()) bar->PaintWithAlpha(context, dirty);
  }
}

// Going with the scroll frees the pictures that fall behind before those ahead are taken.
void ScrollableBox::UpdateChildImages(bool forward) {
  const Rect nearby =
      GetPos().Translated(GetScrollPos() + GetRenderOffset()).Inflated({0, kImageReach, 0, kImageReach});
  const ControlSpan children = GetItems();
  for (size_t i = 0; i < children.size(); ++i) {
    Control& child = *children[forward ? i : children.size() - 1 - i];
    if (!child.IsVisible() || child.IsFloat()) continue;
    if (child.GetPos().Intersects(nearby)) {
      child.LoadImages();
    } else {
      child.UnloadImages();
    }
  }
}

void ScrollableBox::ClearImages() {
  Box::ClearImages();
  for (ScrollBar* bar : GetScrollBars()) bar->ClearImages();
}

}  // namespace ui
