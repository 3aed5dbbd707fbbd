// The bitmap over a DIB section.
#include "ui/render/gdi_bitmap.h"

#include <climits>
#include <cstring>

namespace ui {

bool GdiBitmap::Init(HDC dc, int width, int height, bool flip_bitmap) {
  const base::ScopedBitmap previous(DetachBitmap());
  if (!dc || width <= 0 || height <= 0 || width > INT_MAX / kBytesPerPixel / height) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = flip_bitmap ? -height : height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBytesPerPixel * CHAR_BIT;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  section_.reset(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section_) return false;

  bits_ = static_cast<uint8_t*>(bits);
  size_ = {width, height};
  topDown_ = flip_bitmap;
  return true;
}

void GdiBitmap::Clear() { ClearAlpha(GetBounds(*this), 0); }

HBITMAP GdiBitmap::DetachBitmap() {
  bits_ = nullptr;
  size_ = {};
  return section_.release();
}

uint8_t* GdiBitmap::GetBits() const {
  // GDI may still be holding back some drawing.
  ::GdiFlush();
  return bits_;
}

void GdiBitmap::ClearAlpha(const Rect& rect, int alpha) {
  const Rect area = rect.Intersection(GetBounds(*this));
  for (int y = area.top; y < area.bottom; ++y) {
    const std::span<uint32_t> row = GetRow(*this, area, y);
    std::memset(row.data(), alpha, row.size_bytes());
  }
}

void GdiBitmap::RestoreAlpha(const Rect& rect, const Rect& padding, int alpha) {
  const Rect area = rect.Intersection(GetBounds(*this));
  const Rect inner = GetBounds(*this).Deflated(padding);
  const Rect between_corners = area.Intersection({inner.left, 0, inner.right, size_.cy});
  for (int y = area.top; y < area.bottom; ++y) {
    const bool has_corners = y < inner.top || y >= inner.bottom;
    for (uint32_t& pixel : GetRow(*this, has_corners ? between_corners : area, y)) {
      pixel = WithAlpha(pixel, alpha != 0 && AlphaOf(pixel) == alpha ? 0 : kOpaque);
    }
  }
}

Rect GetBounds(const IBitmap& bitmap) { return {0, 0, bitmap.GetWidth(), bitmap.GetHeight()}; }

std::span<uint32_t> GetRow(const IBitmap& bitmap, const Rect& area, int y) {
  const int row = bitmap.IsTopDown() ? y : bitmap.GetHeight() - 1 - y;
  return {reinterpret_cast<uint32_t*>(bitmap.GetBits()) + row * bitmap.GetWidth() + area.left,
          static_cast<size_t>(area.Width())};
}

}  // namespace ui
