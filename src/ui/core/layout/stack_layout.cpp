// Stacks children. It is written for a column; a row is a column with the axes exchanged.
#include "ui/core/layout/stack_layout.h"

#include <algorithm>

#include "ui/core/layout/placements.h"

namespace ui {
namespace {

// Shows a row as a column. Turning twice gives back the original.
class ColumnView {
 public:
  explicit ColumnView(StackLayout::Direction direction) : isRow_(direction == StackLayout::Direction::kHorizontal) {}

  Size Turn(Size size) const { return isRow_ ? Size{size.cy, size.cx} : size; }
  // Swaps x with y, so a row child at left 10, top 0, right 60, bottom 20 becomes left 0, top 10,
  // right 20, bottom 60.
  Rect Turn(const Rect& rect) const { return isRow_ ? Rect{rect.top, rect.left, rect.bottom, rect.right} : rect; }

  Rect Margin(const Control& child) const { return Turn(child.GetMargin()); }
  // The control knows only real axes, so the available size is turned back before the call and the
  // answer turned again.
  Size Estimate(Control& child, Size available) const { return Turn(child.EstimateSize(Turn(available))); }
  int ClampWidth(const Control& child, int width) const {
    return isRow_ ? child.ClampHeight(width) : child.ClampWidth(width);
  }
  int ClampHeight(const Control& child, int height) const {
    return isRow_ ? child.ClampWidth(height) : child.ClampHeight(height);
  }

  // Centring takes the margins into account: 40 wide in a column from 0 to 100 with a left margin
  // of 10 gives (100 - 40 + 10) / 2 = 35, the middle of the 90 that remain.
  int AlignedLeft(const Control& child, int width, const Rect& column) const {
    const Rect margin = Margin(child);
    if (isRow_ ? child.GetVerAlign() == VerAlign::kCenter : child.GetHorAlign() == HorAlign::kCenter) {
      return column.left + (column.Width() - width + margin.left - margin.right) / 2;
    }
    if (isRow_ ? child.GetVerAlign() == VerAlign::kBottom : child.GetHorAlign() == HorAlign::kRight) {
      return column.right - margin.right - width;
    }
    return column.left + margin.left;
  }

 private:
  bool isRow_;
};

// Deals the spare height out to the children that stretch. The first ones get the pixels that do not divide evenly.
class StretchShares {
 public:
  StretchShares(const ColumnView& view, std::span<Control* const> children, Size column, int gaps) {
    // With a column of 101, gaps of 10 and one fixed child of 20, 71 is left. Two stretching
    // children without margins then get 36 and 35.
    int spare = column.cy - gaps;
    int count = 0;
    for (Control* child : children) {
      const Rect margin = view.Margin(*child);
      const int height = view.Estimate(*child, column).cy;
      spare -= margin.top + margin.bottom;
      if (height == kStretch) {
        ++count;
      } else {
        spare -= view.ClampHeight(*child, height);
      }
    }
    // Also avoids dividing by zero. When the others overfill the column, both fields stay 0 and a
    // stretching child falls back to its minimum height.
    if (count == 0 || spare < 0) return;
    share_ = spare / count;
    leftover_ = spare % count;
  }

  // Call it once for each stretching child, as every call uses up one of the leftover pixels.
  int Next() { return leftover_-- > 0 ? share_ + 1 : share_; }

 private:
  int share_ = 0;
  int leftover_ = 0;
};

}  // namespace

Size StackLayout::SetPos(ControlSpan children, const Rect& area) {
  const ColumnView view(direction_);
  const Rect column = view.Turn(area);
  const std::vector<Control*> flow = GetFlowChildren(children);
  // The shares need the heights of all children, so this pass comes before the first one is
  // placed.
  StretchShares shares(view, flow, column.GetSize(), GetGaps(flow.size()));

  Placements placements;
  Size used;
  int y = column.top;
  for (Control* child : flow) {
    const Rect margin = view.Margin(*child);
    y += margin.top;
    Size size = view.Estimate(*child, {column.Width(), column.bottom - y});
    if (size.cx == kStretch) size.cx = column.Deflated(margin).Width();
    size.cx = view.ClampWidth(*child, std::max(size.cx, 0));
    // Clamping comes after the share is dealt, so a limit that changes one child's height does not
    // alter the shares of the others.
    size.cy = view.ClampHeight(*child, size.cy == kStretch ? shares.Next() : size.cy);
    placements.Add(*child, view.Turn(Rect::FromSize(size, {view.AlignedLeft(*child, size.cx, column), y})));

    y += size.cy + margin.bottom;
    // Taken before the gap is added, so no gap is counted after the last child.
    used = {std::max(used.cx, size.cx), y - column.top};
    y += GetChildMargin();
  }
  // Float children get the whole area in real axes, not the turned column, and do not add to
  // `used`.
  placements.AddFloats(children, area);
  placements.Apply();
  return view.Turn(used);
}

Size StackLayout::SizeFromChildren(ControlSpan children, Size available) {
  const ColumnView view(direction_);
  const std::vector<Control*> flow = GetFlowChildren(children);
  // Starts with the gaps, then adds heights and margins: two children of 20 and 30 with a gap of 5
  // need 55. Without flow children only the padding remains.
  Size total{0, GetGaps(flow.size())};
  for (Control* child : flow) {
    const Size size = view.Turn(AddInsets(EstimateWithinLimits(*child, available), child->GetMargin()));
    total = {std::max(total.cx, size.cx), total.cy + size.cy};
  }
  return AddInsets(view.Turn(total), GetPadding());
}

}  // namespace ui
