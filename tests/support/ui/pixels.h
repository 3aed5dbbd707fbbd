// Reads back what was painted, and prints geometry in failure messages.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "ui/render/render_context.h"
#include "ui/resources/geometry.h"

namespace ui {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

}  // namespace ui

namespace test {

// These look at a top-down bitmap, whatever the context's origin and clip. Pixels are
// premultiplied: half-transparent red reads 0x80800000.
ui::Color PixelAt(const ui::IRenderContext& context, int x, int y);
int CountPixels(const ui::IRenderContext& context, ui::Color color);
// The smallest rectangle around all pixels of `color`, or around all that are not `background`.
ui::Rect BoundsOfColor(const ui::IRenderContext& context, ui::Color color);
ui::Rect PaintedBounds(const ui::IRenderContext& context, ui::Color background = 0);

// Allows each channel the rounding error of a blend.
testing::Matcher<ui::Color> IsNearColor(ui::Color expected, int tolerance = 2);

}  // namespace test
