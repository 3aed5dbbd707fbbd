// Lets GDI+ work on the pixels of our bitmaps, without copying them.
#pragma once

#include <optional>

#include "ui/render/bitmap.h"
#include "ui/resources/gdiplus_api.h"

namespace ui {

// `area` must be a non-empty part of the bitmap, which must outlive the view.
Gdiplus::Bitmap ViewPixels(const IBitmap& bitmap, const Rect& area);

// A graphics for the length of one drawing call, with the origin and the clip of the device context
// that holds the bitmap. It draws on the pixels themselves: given the device context, GDI+ would
// hand opaque drawing to GDI, which leaves the alpha at zero and so a hole in a layered window.
class GdiplusCanvas {
 public:
  // Coordinates count from `anchor`. GDI+ computes in floats, which miss whole pixels far down a long list: an anchor
  // close to the drawing keeps the numbers small.
  GdiplusCanvas(HDC dc, const IBitmap& bitmap, Gdiplus::SmoothingMode smoothing, Point anchor);

  // False when everything is clipped away. There is no graphics then.
  explicit operator bool() const { return target_.has_value(); }
  Gdiplus::Graphics& operator*() { return target_->graphics; }
  Gdiplus::Graphics* operator->() { return &target_->graphics; }

 private:
  struct Target {
    Target(const IBitmap& bitmap, const Rect& area) : pixels(ViewPixels(bitmap, area)), graphics(&pixels) {}

    Gdiplus::Bitmap pixels;
    Gdiplus::Graphics graphics;
  };

  std::optional<Target> target_;
};

// Whether GDI+ can be trusted with a curve of this extent and pen. It halves a curve until the pieces are flat, and
// where floats are too coarse for that, until the stack is gone.
bool IsDrawableCurve(Size extent, int pen_width);

inline Gdiplus::Rect ToGdiplus(const Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

inline Gdiplus::RectF ToGdiplusF(const Rect& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.Width()),
          static_cast<float>(rect.Height())};
}

}  // namespace ui
