// The plain layout, and the padding and gap of all layouts.
#include "ui/core/layout/layout.h"

#include <algorithm>

#include "ui/core/attribute.h"
#include "ui/core/box.h"
#include "ui/core/layout/placements.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

// Measures and places children that share one area, and keeps the padding and gap that derived
// layouts read. SizeFromChildren tells how much room the box needs; SetPos collects a rectangle
// for each visible child and applies them together at the end. The setters store scaled values and
// then ask the owner for a new arrangement.
Size Larger(Size a, Size b) { return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)}; }

}  // namespace

Size Layout::SetFloatPos(Control* control, const Rect& area) {
  Placements placements;
  const Size size = placements.AddFloat(*control, area);
  placements.Apply();
  return size;
}

bool Layout::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<Layout> kAttributes[] = {
      {L"padding", [](Layout& layout, std::wstring_view text) { layout.SetPadding(ParseRect(text)); }},
      {L"childmargin", &Layout::SetChildMargin},
  };
  return ApplyAttribute(kAttributes, *this, name, value);
}

Size Layout::SetPos(ControlSpan children, const Rect& area) {
  Placements placements;
  Size largest;
  for (const auto& child : children) largest = Larger(largest, placements.AddFloat(*child, area));
  // Resize handlers run here and may destroy this layout, so no member may be touched afterwards;
  // `largest` is a local.
  placements.Apply();
  return largest;
}

Size Layout::SizeFromChildren(ControlSpan children, Size available) {
  // So far below zero that no padding makes an empty box take room.
  constexpr Size kNoContent{-9999, -9999};
  Size largest = kNoContent;
  for (const auto& child : children) {
    if (!child->IsVisible()) continue;
    largest = Larger(largest, AddInsets(EstimateWithinLimits(*child, available), child->GetMargin()));
  }
  return AddInsets(largest, GetPadding());
}

void Layout::SetPadding(const Rect& padding, bool dpi_scale) {
  padding_ = dpi_scale ? DpiManager::GetInstance().ScaleRect(padding) : padding;
  ArrangeOwner();
}

void Layout::SetChildMargin(int margin) {
  childMargin_ = DpiManager::GetInstance().ScaleInt(margin);
  ArrangeOwner();
}

// Four neighbours with a margin of 5 have three gaps, 15 in all. The test also keeps `count - 1`
// from wrapping around at 0.
int Layout::GetGaps(size_t count) const { return count > 1 ? GetChildMargin() * static_cast<int>(count - 1) : 0; }

void Layout::ArrangeOwner() {
  // A layout without an owner just stores its settings.
  if (owner_) owner_->Arrange();
}

}  // namespace ui
