// VLayout and HLayout: children in a column or in a row.
#pragma once

#include "ui/core/layout/layout.h"

namespace ui {

// Children follow each other along one axis; those that stretch share the room that the others leave.
class StackLayout : public Layout {
 public:
  enum class Direction { kHorizontal, kVertical };

  Size SetPos(ControlSpan children, const Rect& area) override;
  Size SizeFromChildren(ControlSpan children, Size available) override;

 protected:
  explicit StackLayout(Direction direction) : direction_(direction) {}

 private:
  Direction direction_;
};

class VLayout : public StackLayout {
 public:
  VLayout() : StackLayout(Direction::kVertical) {}
};

class HLayout : public StackLayout {
 public:
  HLayout() : StackLayout(Direction::kHorizontal) {}
};

}  // namespace ui
