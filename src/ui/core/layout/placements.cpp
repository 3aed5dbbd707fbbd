// What the layouts have in common: measuring children and placing float ones.
#include "ui/core/layout/placements.h"

#include <algorithm>

namespace ui {
namespace {

// A control that follows its content both ways, and whose maximum width is "stretch", wraps at the available width.
Size EstimateWrapped(Control& control, Size available) {
  Size size = control.EstimateSize(available);
  const int room = std::max(available.cx, 0);
  if (control.GetFixedSize() == Size{kAuto, kAuto} && control.GetMaxSize().cx == kStretch && room < size.cx) {
    control.SetFixedWidth(room, /*arrange=*/false, /*dpi_scale=*/false);
    size = control.EstimateSize(available);
    control.SetFixedWidth(kAuto, /*arrange=*/false);
  }
  return size;
}

// The share of the `spare` pixels that goes before the control.
int AlignedOffset(int spare, bool centered, bool at_end) {
  if (centered) return spare / 2;
  return at_end ? spare : 0;
}

}  // namespace

Size Placements::AddFloat(Control& control, const Rect& area) {
  if (!control.IsVisible()) return {};
  const Rect room = area.Deflated(control.GetMargin());
  Size size = EstimateWrapped(control, room.GetSize());
  size.cx = control.ClampWidth(size.cx == kStretch ? std::max(room.Width(), 0) : size.cx);
  size.cy = control.ClampHeight(size.cy == kStretch ? std::max(room.Height(), 0) : size.cy);

  const HorAlign horizontal = control.GetHorAlign();
  const VerAlign vertical = control.GetVerAlign();
  const Point offset{
      AlignedOffset(room.Width() - size.cx, horizontal == HorAlign::kCenter, horizontal == HorAlign::kRight),
      AlignedOffset(room.Height() - size.cy, vertical == VerAlign::kCenter, vertical == VerAlign::kBottom)};
  Add(control, Rect::FromSize(size, room.TopLeft() + offset));
  return size;
}

void Placements::AddFloats(ControlSpan children, const Rect& area) {
  for (const auto& child : children) {
    if (child->IsFloat()) AddFloat(*child, area);
  }
}

void Placements::Apply() const {
  for (const Entry& entry : entries_) {
    if (entry.control) entry.control->SetPos(entry.rect);
  }
}

std::vector<Control*> GetFlowChildren(ControlSpan children) {
  std::vector<Control*> flow;
  for (const auto& child : children) {
    if (child->IsVisible() && !child->IsFloat()) flow.push_back(child.get());
  }
  return flow;
}

Size EstimateWithinLimits(Control& control, Size available) {
  const Size size = control.EstimateSize(available);
  return {control.ClampWidth(size.cx), control.ClampHeight(size.cy)};
}

}  // namespace ui
