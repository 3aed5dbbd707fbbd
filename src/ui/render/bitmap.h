// A 32-bit off-screen bitmap.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/resources/geometry.h"

namespace ui {

// No window, layer or figure is longer than this, which is more than the largest screen. A skin may ask for anything.
constexpr int kMaxSurfaceSide = 8192;

// Pixels are blue, green, red and alpha, premultiplied, in rows without padding.
class IBitmap {
 public:
  virtual ~IBitmap() = default;

  // Replaces the pixels with transparent ones; `flip_bitmap` makes the rows run top-down. On
  // failure the bitmap is empty.
  virtual bool Init(HDC dc, int width, int height, bool flip_bitmap) = 0;
  virtual void Clear() = 0;
  // Hands the DIB section over to the caller and leaves this object empty.
  [[nodiscard]] virtual HBITMAP DetachBitmap() = 0;

  virtual HBITMAP GetBitmap() const = 0;
  virtual uint8_t* GetBits() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual bool IsTopDown() const = 0;

  // Sets all four bytes of each pixel of `rect` to `alpha`.
  virtual void ClearAlpha(const Rect& rect, int alpha) = 0;
  // Makes the pixels of `rect` opaque, except in the four corners of `padding`. Pixels whose alpha
  // is a non-zero `alpha` become transparent instead.
  virtual void RestoreAlpha(const Rect& rect, const Rect& padding, int alpha) = 0;
};

}  // namespace ui
