// TileLayout: a grid of equally wide cells, filled row by row.
#pragma once

#include "ui/core/layout/layout.h"

namespace ui {

class TileLayout : public Layout {
 public:
  bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
  Size SetPos(ControlSpan children, const Rect& area) override;
  Size SizeFromChildren(ControlSpan children, Size available) override;

  // A count below 1 is ignored.
  int GetColumns() const { return columns_; }
  void SetColumns(int columns);
  // With an item width the column count follows the box's width. The setter takes 96-DPI pixels.
  Size GetItemSize() const { return itemSize_; }
  void SetItemSize(Size size);

 private:
  void FitColumns(int width);
  int MeasureRow(std::span<Control* const> row, int cell_width) const;

  int columns_ = 1;
  Size itemSize_{};
};

}  // namespace ui
