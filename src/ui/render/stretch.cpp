// Bilinear interpolation of premultiplied pixels.
#include "ui/render/stretch.h"

#include <algorithm>
#include <vector>

#include "ui/render/gdi_bitmap.h"

namespace ui {
namespace {

constexpr uint32_t kWholeWeight = 256;

// The two source pixels, along one axis, between which the centre of a stretched pixel lies.
struct Neighbours {
  int first;
  int second;
  uint32_t secondWeight;
};

Neighbours FindNeighbours(int index, int stretched_length, int source_length) {
  const double position = std::clamp((index + 0.5) * source_length / stretched_length - 0.5, 0.0, source_length - 1.0);
  const int first = static_cast<int>(position);
  return {first, std::min(first + 1, source_length - 1), static_cast<uint32_t>((position - first) * kWholeWeight)};
}

// Works on two channels at a time, each with a free byte above it for the product.
uint32_t Mix(uint32_t first, uint32_t second, uint32_t second_weight) {
  constexpr uint32_t kEvenBytes = 0x00FF00FF;
  constexpr uint32_t kRounding = 0x00800080;
  const auto mix_even = [=](uint32_t a, uint32_t b) {
    const uint32_t sum = (a & kEvenBytes) * (kWholeWeight - second_weight) + (b & kEvenBytes) * second_weight;
    return (sum + kRounding) / kWholeWeight & kEvenBytes;
  };
  return mix_even(first, second) | mix_even(first >> 8, second >> 8) << 8;
}

}  // namespace

void StretchPixels(const IBitmap& image, const Rect& source, const Rect& dest, Point corner, IBitmap& result) {
  const Rect bounds = GetBounds(result);
  const Point skipped = corner - dest.TopLeft();
  std::vector<Neighbours> columns;
  for (int x = 0; x < bounds.right; ++x) columns.push_back(FindNeighbours(skipped.x + x, dest.Width(), source.Width()));

  for (int y = 0; y < bounds.bottom; ++y) {
    const Neighbours rows = FindNeighbours(skipped.y + y, dest.Height(), source.Height());
    const std::span<uint32_t> upper = GetRow(image, source, source.top + rows.first);
    const std::span<uint32_t> lower = GetRow(image, source, source.top + rows.second);
    std::ranges::transform(columns, GetRow(result, bounds, y).begin(), [&](const Neighbours& column) {
      return Mix(Mix(upper[column.first], upper[column.second], column.secondWeight),
                 Mix(lower[column.first], lower[column.second], column.secondWeight), rows.secondWeight);
    });
  }
}

}  // namespace ui
