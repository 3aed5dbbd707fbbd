// Fills a grid row by row and centres each child in its cell.
#include "ui/core/layout/tile_layout.h"

#include <algorithm>

#include "ui/core/attribute.h"
#include "ui/core/box.h"
#include "ui/core/layout/placements.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

// Splits the width into columns, gives each row the height of its tallest child and centres the
// children in the resulting cells. SetPos first fits the column count to the width, then measures
// a row, places its cells and moves down. The column count is shared state: SetPos and
// SizeFromChildren both refit it when an item width is set, which replaces a count given by
// SetColumns.
Rect CenterInCell(Control& child, const Rect& cell) {
  // The bottom margin is part of the row's height already.
  const Rect margin = child.GetMargin();
  const Rect room = cell.Deflated({margin.left, margin.top, margin.right, 0});
  Size size = child.EstimateSize(room.GetSize());
  size.cx = child.ClampWidth(size.cx == kStretch ? room.Width() : size.cx);
  size.cy = child.ClampHeight(size.cy == kStretch ? room.Height() : size.cy);
  // The left and right edges add up to twice the middle: a room from 10 to 110 and a width of 40
  // give (120 - 40) / 2 = 40. A child larger than the room sticks out on both sides.
  return Rect::FromSize(size, {(room.left + room.right - size.cx) / 2, (room.top + room.bottom - size.cy) / 2});
}

}  // namespace

bool TileLayout::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<TileLayout> kAttributes[] = {
      {L"itemsize", &TileLayout::SetItemSize},
      {L"columns", &TileLayout::SetColumns},
  };
  // Own names are tried first; the rest, such as "padding", go to the base class.
  return ApplyAttribute(kAttributes, *this, name, value) || Layout::SetAttribute(name, value);
}

void TileLayout::SetColumns(int columns) {
  // `columns_` is used as a divisor, so it must never fall below 1.
  if (columns < 1) return;
  columns_ = columns;
  ArrangeOwner();
}

void TileLayout::SetItemSize(Size size) {
  size = DpiManager::GetInstance().ScaleSize(size);
  // The stored size is already scaled, so the comparison must follow the scaling.
  if (size == itemSize_) return;
  itemSize_ = size;
  ArrangeOwner();
}

void TileLayout::FitColumns(int width) {
  // A width of 500 and items of 120 give 4 columns; a box narrower than one item still gets 1.
  if (itemSize_.cx > 0) columns_ = std::max(1, width / itemSize_.cx);
}

Size TileLayout::SetPos(ControlSpan children, const Rect& area) {
  FitColumns(area.Width());
  // The first cells of a row take the pixels that do not divide evenly.
  const auto cell_width = [&](int column) {
    // A width of 103 in 4 columns gives cells of 26, 26, 26 and 25, which fill the area exactly.
    return area.Width() / columns_ + (column < area.Width() % columns_ ? 1 : 0);
  };
  const int half_gap = GetChildMargin() / 2;
  const std::vector<Control*> flow = GetFlowChildren(children);

  Placements placements;
  Size used{area.Width(), 0};
  int y = area.top;
  for (std::span rest(flow); !rest.empty();) {
    const std::span row = rest.first(std::min<size_t>(columns_, rest.size()));
    rest = rest.subspan(row.size());
    // The bottom must be known before any cell of the row is placed, as all of them share it.
    // Measuring uses the first cell, which is the widest.
    const int bottom = y + MeasureRow(row, cell_width(0));
    int x = area.left;
    for (int column = 0; column < std::ssize(row); ++column) {
      const int right = x + cell_width(column);
      placements.Add(*row[column], CenterInCell(*row[column], {x + half_gap, y, right - half_gap, bottom}));
      x = right;
    }
    // Leaves out the gap that follows, so the last row adds none.
    used.cy = bottom - area.top;
    y = bottom + GetChildMargin();
  }
  placements.AddFloats(children, area);
  placements.Apply();
  return used;
}

int TileLayout::MeasureRow(std::span<Control* const> row, int cell_width) const {
  // Tall enough not to restrict the estimate, since the row takes its height from the children.
  constexpr int kAnyHeight = 9999;
  int height = 0;
  for (int column = 0; column < std::ssize(row); ++column) {
    Control& child = *row[column];
    const Rect margin = child.GetMargin();
    const int gap = column == 0 || column == columns_ - 1 ? GetChildMargin() / 2 : GetChildMargin();
    const int width = child.ClampWidth(cell_width - margin.left - margin.right - gap);
    height = std::max(height, AddInsets(EstimateWithinLimits(child, {width, kAnyHeight}), margin).cy);
  }
  return height;
}

Size TileLayout::SizeFromChildren(ControlSpan children, Size available) {
  // The width cannot come from the children, as their arrangement depends on it.
  Size size{GetOwner()->Control::EstimateSize(available).cx, 0};
  FitColumns(GetOwner()->GetFixedWidth());
  const auto count = std::ranges::count_if(children, [](const auto& child) { return child->IsVisible(); });
  // Without visible children the height is 0, padding included, and `children.front()` is not
  // reached on an empty list.
  if (count == 0) return size;

  // Every row is taken to be as high as the first child.
  const int rows = static_cast<int>((count + columns_ - 1) / columns_);
  // Seven children in 3 columns make 3 rows. With a first child 40 high, gaps of 10 and 5 of
  // padding above and below, that is 120 + 20 + 10 = 150.
  size.cy = rows * children.front()->GetFixedHeight() + GetGaps(rows) + GetPadding().top + GetPadding().bottom;
  return size;
}

}  // namespace ui
