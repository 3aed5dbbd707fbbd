// Nested clipping of a device context.
#include "ui/render/clip.h"

#include "base/scoped_handle.h"

namespace ui {
namespace {

// `region` is in logical coordinates.
void PushClip(HDC dc, const base::ScopedRegion& region) {
  if (!dc) return;
  const Point origin = GetOrigin(dc);
  ::OffsetRgn(region.get(), -origin.x, -origin.y);
  ::SaveDC(dc);
  ::ExtSelectClipRgn(dc, region.get(), RGN_AND);
}

}  // namespace

void GdiClip::CreateClip(HDC dc, const Rect& rect) {
  // GDI would turn an inside-out rectangle the right way round.
  const RECT area = ToNative(rect.IsEmpty() ? Rect() : rect);
  PushClip(dc, base::ScopedRegion(::CreateRectRgnIndirect(&area)));
}

void GdiClip::CreateRoundClip(HDC dc, const Rect& rect, int width, int height) {
  // Unlike a plain region, a rounded one comes out a pixel short.
  PushClip(dc, base::ScopedRegion(
                   ::CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, width, height)));
}

void GdiClip::ClearClip(HDC dc) {
  constexpr int kLastSavedState = -1;
  if (dc) ::RestoreDC(dc, kLastSavedState);
}

Point GetOrigin(HDC dc) {
  POINT origin{};
  ::GetWindowOrgEx(dc, &origin);
  return FromNative(origin);
}

}  // namespace ui
