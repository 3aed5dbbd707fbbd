// Lets GDI+ work on the pixels of our bitmaps, without copying them.
#include "ui/render/gdiplus_canvas.h"

#include "base/scoped_handle.h"
#include "ui/render/clip.h"
#include "ui/render/gdi_bitmap.h"

namespace ui {

Gdiplus::Bitmap ViewPixels(const IBitmap& bitmap, const Rect& area) {
  const int stride = bitmap.GetWidth() * (bitmap.IsTopDown() ? kBytesPerPixel : -kBytesPerPixel);
  return Gdiplus::Bitmap(area.Width(), area.Height(), stride, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(GetRow(bitmap, area, area.top).data()));
}

bool IsDrawableCurve(Size extent, int pen_width) {
  const auto is_moderate = [](int length) { return length >= -kMaxSurfaceSide && length <= kMaxSurfaceSide; };
  return is_moderate(extent.cx) && is_moderate(extent.cy) && is_moderate(pen_width);
}

GdiplusCanvas::GdiplusCanvas(HDC dc, const IBitmap& bitmap, Gdiplus::SmoothingMode smoothing, Point anchor) {
  // GDI+ is shown no more than the clip's box, so that a small repaint stays cheap.
  const base::ScopedRegion clip(::CreateRectRgn(0, 0, bitmap.GetWidth(), bitmap.GetHeight()));
  ::GetClipRgn(dc, clip.get());
  RECT box{};
  const bool is_rectangle = ::GetRgnBox(clip.get(), &box) == SIMPLEREGION;
  const Rect area = FromNative(box).Intersection(GetBounds(bitmap));
  if (area.IsEmpty()) return;

  Gdiplus::Graphics& graphics = target_.emplace(bitmap, area).graphics;
  if (!is_rectangle) {
    ::OffsetRgn(clip.get(), -area.left, -area.top);
    graphics.SetClip(clip.get());
  }
  const Point first_pixel = GetOrigin(dc) + area.TopLeft() - anchor;
  graphics.TranslateTransform(static_cast<float>(-first_pixel.x), static_cast<float>(-first_pixel.y));
  graphics.SetSmoothingMode(smoothing);
}

}  // namespace ui
