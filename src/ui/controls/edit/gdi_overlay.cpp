// Recovers the opacity of a GDI drawing from how it looks on black and on white.
#include "ui/controls/edit/gdi_overlay.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "ui/core/global_manager.h"
#include "ui/render/gdi_bitmap.h"
#include "ui/render/render_context.h"
#include "ui/render/render_factory.h"

namespace ui {
namespace {

constexpr int kColorChannels = 3;
constexpr int kAlphaChannel = 3;

// A surface that shows `area`, filled by a raster operation from `source`; null when there is no memory for it.
std::unique_ptr<IRenderContext> MakeSurface(const IRenderContext& source, const Rect& area, DWORD fill) {
  const IRenderFactory* const factory = GlobalManager::GetRenderFactory();
  std::unique_ptr<IRenderContext> surface = factory ? factory->CreateRenderContext() : nullptr;
  if (!surface || !surface->Resize(area.Width(), area.Height(), /*flip_bitmap=*/true)) return nullptr;
  surface->BitBlt(0, 0, area.Width(), area.Height(), source.GetDC(), area.left, area.top, fill);
  return surface;
}

// The two looks differ by as much as the drawing lets through. Taking each channel alone keeps sub-pixel smoothing, and
// a selection that inverts what lies below.
void Compose(const uint8_t* on_black, const uint8_t* on_white, uint8_t* pixel) {
  int least_through = kOpaque;
  for (int channel = 0; channel < kColorChannels; ++channel) {
    const int through = on_white[channel] - on_black[channel];
    pixel[channel] = std::clamp<int>(on_black[channel] + pixel[channel] * through / kOpaque, 0, kOpaque);
    least_through = std::clamp(through, 0, least_through);
  }
  pixel[kAlphaChannel] = kOpaque - (kOpaque - pixel[kAlphaChannel]) * least_through / kOpaque;
}

}  // namespace

void DrawGdiOverlay(IRenderContext& context, Point origin, const Rect& area, const std::function<void(HDC)>& draw) {
  if (area.IsEmpty()) return;
  const Rect whole{origin.x, origin.y, area.right, area.bottom};
  const auto on_black = MakeSurface(context, whole, BLACKNESS);
  const auto on_white = MakeSurface(context, whole, WHITENESS);
  const auto result = MakeSurface(context, whole, SRCCOPY);
  if (!on_black || !on_white || !result) return;
  draw(on_black->GetDC());
  draw(on_white->GetDC());

  const uint8_t* const black = on_black->GetBits();
  const uint8_t* const white = on_white->GetBits();
  uint8_t* const pixels = result->GetBits();
  const int size = whole.Width() * whole.Height() * kBytesPerPixel;
  for (int at = 0; at < size; at += kBytesPerPixel) Compose(black + at, white + at, pixels + at);
  const Point source = area.TopLeft() - origin;
  context.BitBlt(area.left, area.top, area.Width(), area.Height(), result->GetDC(), source.x, source.y, SRCCOPY);
}

}  // namespace ui
