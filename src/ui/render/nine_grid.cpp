// Cuts a picture into corners that keep their size, and edges and a middle that fill the rest.
#include "ui/render/nine_grid.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

struct Range {
  int Length() const { return end - start; }

  int start = 0;
  int end = 0;
};

// A column or a row of the grid.
struct Band {
  Range dest;
  Range source;
};

constexpr size_t kMiddle = 1;

std::array<Band, 3> CutIntoBands(Band whole, Band middle) {
  return {{{{whole.dest.start, middle.dest.start}, {whole.source.start, middle.source.start}},
           middle,
           {{middle.dest.end, whole.dest.end}, {middle.source.end, whole.source.end}}}};
}

// The tiles that meet `visible`. The last one is cut short, not squeezed.
std::vector<Band> Tile(const Band& band, Range visible) {
  std::vector<Band> tiles;
  const int step = band.source.Length();
  if (step <= 0) return tiles;

  const int skipped = std::max(visible.start - band.dest.start, 0) / step * step;
  const int end = std::min(band.dest.end, visible.end);
  for (int start = band.dest.start + skipped; start < end; start += step) {
    const int length = std::min(step, band.dest.end - start);
    tiles.push_back({{start, start + length}, {band.source.start, band.source.start + length}});
  }
  return tiles;
}

Range Across(const Rect& rect) { return {rect.left, rect.right}; }
Range Down(const Rect& rect) { return {rect.top, rect.bottom}; }
Rect ToRect(Range across, Range down) { return {across.start, down.start, across.end, down.end}; }

}  // namespace

void NineGrid::ForEachPiece(const Rect& paint, const std::function<void(const Rect&, const Rect&)>& draw) const {
  if (!dest.Intersects(paint)) return;

  const auto draw_piece = [&](const Band& column, const Band& row) {
    const Rect to = ToRect(column.dest, row.dest);
    const Rect from = ToRect(column.source, row.source);
    if (to.Intersects(paint) && !from.IsEmpty()) draw(to, from);
  };

  const Rect dest_middle = dest.Deflated(DpiManager::GetInstance().ScaleRect(corners));
  const Rect source_middle = source.Deflated(corners);
  const auto columns = CutIntoBands({Across(dest), Across(source)}, {Across(dest_middle), Across(source_middle)});
  const auto rows = CutIntoBands({Down(dest), Down(source)}, {Down(dest_middle), Down(source_middle)});

  const std::vector<Band> middle_columns =
      xtiled ? Tile(columns[kMiddle], Across(paint)) : std::vector{columns[kMiddle]};
  for (const Band& row : ytiled ? Tile(rows[kMiddle], Down(paint)) : std::vector{rows[kMiddle]}) {
    for (const Band& column : middle_columns) draw_piece(column, row);
  }

  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < columns.size(); ++column) {
      if (row != kMiddle || column != kMiddle) draw_piece(columns[column], rows[row]);
    }
  }
}

}  // namespace ui
