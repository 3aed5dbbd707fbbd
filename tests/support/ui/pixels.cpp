// Reads back what was painted, and prints geometry in failure messages.
#include "support/ui/pixels.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <span>

#include "base/string_util.h"

namespace ui {

// GoogleTest finds these through the namespace of the argument, so they must stay in ui.
void PrintTo(const Point& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

void PrintTo(const Size& size, std::ostream* out) { *out << size.cx << " x " << size.cy; }

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

}  // namespace ui

namespace test {
namespace {

// A view of the context's own bitmap, not a copy: rows from the top, without gaps. It must not
// outlive the context.
std::span<const ui::Color> AllPixels(const ui::IRenderContext& context) {
  return {reinterpret_cast<const ui::Color*>(context.GetBits()),
          static_cast<size_t>(context.GetWidth() * context.GetHeight())};
}

ui::Rect BoundsOf(const ui::IRenderContext& context, const std::function<bool(ui::Color)>& counts) {
  const int width = context.GetWidth();
  ui::Rect bounds;
  int index = 0;
  for (const ui::Color pixel : AllPixels(context)) {
    // In a picture 10 wide, index 23 is the pixel (3, 2) and adds (3, 2, 4, 3), as right and
    // bottom lie just outside. Without a match the rectangle stays as it began.
    if (counts(pixel)) bounds = bounds.Union(ui::Rect::FromSize({1, 1}, {index % width, index / width}));
    ++index;
  }
  return bounds;
}

MATCHER_P2(ChannelsWithin, expected, tolerance, base::StringPrintf("is within %d of 0x%08X", tolerance, expected)) {
  *result_listener << base::StringPrintf("which is 0x%08X", arg);
  // Each channel is compared alone, so 0xFF7F0000 is 1 away from 0xFF800000. The bytes widen to
  // int before the subtraction, which may thus go below zero.
  return std::ranges::all_of(std::array{0, 8, 16, 24}, [&](int shift) {
    return std::abs(static_cast<uint8_t>(arg >> shift) - static_cast<uint8_t>(expected >> shift)) <= tolerance;
  });
}

}  // namespace

ui::Color PixelAt(const ui::IRenderContext& context, int x, int y) {
  if (!ui::Rect{0, 0, context.GetWidth(), context.GetHeight()}.Contains({x, y})) {
    ADD_FAILURE() << "There is no pixel at (" << x << ", " << y << ")";
    // The test goes on after the failure, with a value that equals kTransparent.
    return 0;
  }
  return AllPixels(context)[y * context.GetWidth() + x];
}

int CountPixels(const ui::IRenderContext& context, ui::Color color) {
  // Only exact matches count, alpha included, so the blended edge of a shape or letter is left
  // out.
  return static_cast<int>(std::ranges::count(AllPixels(context), color));
}

ui::Rect BoundsOfColor(const ui::IRenderContext& context, ui::Color color) {
  return BoundsOf(context, [color](ui::Color pixel) { return pixel == color; });
}

ui::Rect PaintedBounds(const ui::IRenderContext& context, ui::Color background) {
  return BoundsOf(context, [background](ui::Color pixel) { return pixel != background; });
}

// Wraps the macro's matcher, whose type stays private to this file.
testing::Matcher<ui::Color> IsNearColor(ui::Color expected, int tolerance) {
  return ChannelsWithin(expected, tolerance);
}

}  // namespace test
