// Points, sizes, rectangles and colours, as every UI layer passes them around.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace ui {

// 0xAARRGGBB, not premultiplied.
using Color = uint32_t;

constexpr uint8_t kOpaque = 255;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr Color WithAlpha(Color color, uint8_t alpha) { return (color & 0x00FFFFFF) | (Color{alpha} << 24); }

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr Point operator-() const { return {-x, -y}; }
};

struct Size {
  int cx = 0;
  int cy = 0;

  bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside. Also holds four insets (a margin, a padding).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(Size size, Point origin = {}) {
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  }

  bool operator==(const Rect&) const = default;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Size GetSize() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(Point point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  // All zero when the two do not meet.
  [[nodiscard]] constexpr Rect Intersection(const Rect& other) const {
    const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                      std::min(bottom, other.bottom)};
    return common.IsEmpty() ? Rect{} : common;
  }
  // An empty rectangle adds nothing.
  [[nodiscard]] constexpr Rect Union(const Rect& other) const {
    if (IsEmpty()) return other.IsEmpty() ? Rect{} : other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  [[nodiscard]] constexpr Rect Translated(Point delta) const {
    return {left + delta.x, top + delta.y, right + delta.x, bottom + delta.y};
  }
  [[nodiscard]] constexpr Rect Deflated(const Rect& insets) const {
    return {left + insets.left, top + insets.top, right - insets.right, bottom - insets.bottom};
  }
  [[nodiscard]] constexpr Rect Inflated(const Rect& insets) const {
    return {left - insets.left, top - insets.top, right + insets.right, bottom + insets.bottom};
  }
};

constexpr POINT ToNative(Point point) { return {point.x, point.y}; }
constexpr SIZE ToNative(Size size) { return {size.cx, size.cy}; }
constexpr RECT ToNative(const Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

constexpr Point FromNative(POINT point) { return {point.x, point.y}; }
constexpr Size FromNative(SIZE size) { return {size.cx, size.cy}; }
constexpr Rect FromNative(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace ui
