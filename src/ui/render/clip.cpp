// Nested clipping of a device context.
#include "ui/render/clip.h"

#include "base/scoped_handle.h"

namespace ui {
namespace {

// Regions are in device coordinates, and Windows limits theirs to fewer bits than a long list needs.
Rect ToDevice(HDC dc, const Rect& rect) { return rect.Translated(-GetOrigin(dc)); }

void PushClip(HDC dc, const base::ScopedRegion& region) {
  if (!dc) return;
  ::SaveDC(dc);
  ::ExtSelectClipRgn(dc, region.get(), RGN_AND);
}

}  // namespace

void GdiClip::CreateClip(HDC dc, const Rect& rect) {
  // GDI would turn an inside-out rectangle the right way round.
  const RECT area = ToNative(rect.IsEmpty() ? Rect() : ToDevice(dc, rect));
  PushClip(dc, base::ScopedRegion(::CreateRectRgnIndirect(&area)));
}

void GdiClip::CreateRoundClip(HDC dc, const Rect& rect, int width, int height) {
  const Rect area = ToDevice(dc, rect);
  // Unlike a plain region, a rounded one comes out a pixel short.
  PushClip(dc, base::ScopedRegion(
                   ::CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, width, height)));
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
