// Border: the outline of a control.
#pragma once

#include <string>

#include "ui/resources/geometry.h"

namespace ui {

class IRenderContext;

struct Border {
  bool IsRound() const { return round.cx > 0 || round.cy > 0; }
  // Draws inside `bounds`.
  void Paint(IRenderContext& context, const Rect& bounds) const;

  std::wstring color;
  int size = 0;
  Rect sides{};  // A width for each side. When any is set they replace `size`.
  Size round{};  // The corners' ellipse.
};

}  // namespace ui
