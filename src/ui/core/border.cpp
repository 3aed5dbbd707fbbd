// Draws a control's outline.
#include "ui/core/border.h"

#include "ui/core/global_manager.h"
#include "ui/render/render_context.h"

namespace ui {
namespace {

// A pen is centred on its line, so the line lies half a pen inside the edge.
int NearInset(int width) { return width / 2; }
int FarInset(int width) { return width - width / 2; }

// A line one pixel wide includes its end point.
int LineEnd(int edge, int width) { return width == 1 ? edge - 1 : edge; }

void PaintSides(IRenderContext& context, const Rect& bounds, const Rect& sides, Color color) {
  const auto vertical = [&](int x, int width) {
    if (width > 0) context.DrawLine({x, bounds.top, x, LineEnd(bounds.bottom, width)}, width, color);
  };
  const auto horizontal = [&](int y, int width) {
    if (width > 0) context.DrawLine({bounds.left, y, LineEnd(bounds.right, width), y}, width, color);
  };
  vertical(bounds.left + NearInset(sides.left), sides.left);
  horizontal(bounds.top + NearInset(sides.top), sides.top);
  vertical(bounds.right - FarInset(sides.right), sides.right);
  horizontal(bounds.bottom - FarInset(sides.bottom), sides.bottom);
}

}  // namespace

void Border::Paint(IRenderContext& context, const Rect& bounds) const {
  const Color value = color.empty() ? 0 : GlobalManager::GetTextColor(color);
  if (value == 0) return;

  if (sides.left > 0 || sides.top > 0 || sides.right > 0 || sides.bottom > 0) {
    PaintSides(context, bounds, sides, value);
  } else if (size > 0) {
    const Rect outline = bounds.Deflated({NearInset(size), NearInset(size), FarInset(size), FarInset(size)});
    // A pen that spans the control covers it whole. GDI+ is not to be trusted with an outline turned inside out.
    if (outline.IsEmpty()) {
      context.DrawColor(bounds, value, kOpaque);
    } else if (IsRound()) {
      context.DrawRoundRect(outline, round, size, value);
    } else {
      context.DrawRect(outline, size, value);
    }
  }
}

}  // namespace ui
