// Placements: the rectangles that a layout has chosen, handed out once all are known.
#pragma once

#include <vector>

#include "ui/core/control_ref.h"
#include "ui/core/layout/layout.h"

namespace ui {

// Moving a control runs its resize handlers, which may add, remove or destroy controls, the box and its layout
// included. So a layout first decides everything, and calls Apply as the last thing it does.
class Placements {
 public:
  void Add(Control& control, const Rect& rect) { entries_.push_back({&control, rect}); }
  // Places a control in `area` by its own size, margin and alignment; returns the size it gets.
  Size AddFloat(Control& control, const Rect& area);
  // Places the visible float controls among `children`.
  void AddFloats(ControlSpan children, const Rect& area);

  void Apply() const;

 private:
  struct Entry {
    ControlRef control;
    Rect rect;
  };

  std::vector<Entry> entries_;
};

// The visible children that are not float: those that a layout puts one after the other.
std::vector<Control*> GetFlowChildren(ControlSpan children);

// The control's estimate within its limits.
Size EstimateWithinLimits(Control& control, Size available);

// `size` with the four insets around it.
inline Size AddInsets(Size size, const Rect& insets) { return Rect::FromSize(size).Inflated(insets).GetSize(); }

}  // namespace ui
