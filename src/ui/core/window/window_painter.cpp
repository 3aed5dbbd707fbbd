// Lays out a window's tree, paints it off screen and puts the picture on the screen.
#include "ui/core/window/window_painter.h"

#include <utility>

#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/core/window/frame_geometry.h"
#include "ui/core/window/native_geometry.h"
#include "ui/render/image_cache.h"
#include "ui/render/render_factory.h"

namespace ui {
namespace {

// Ends a layout pass in which controls keep asking for another.
constexpr int kMaxLayoutSteps = 10'000;

void Validate(HWND hwnd) {
  PAINTSTRUCT paint;
  if (::BeginPaint(hwnd, &paint)) ::EndPaint(hwnd, &paint);
}

bool HasPositiveSide(const Rect& insets) {
  return insets.left > 0 || insets.top > 0 || insets.right > 0 || insets.bottom > 0;
}

}  // namespace

void WindowPainter::CreateRenderContext() {
  const IRenderFactory* const factory = GlobalManager::GetRenderFactory();
  renderContext_ = factory ? factory->CreateRenderContext() : nullptr;
}

void WindowPainter::Invalidate(const Rect& rect) {
  const HWND hwnd = window_.GetHWND();
  // For a null handle Windows would repaint the whole desktop.
  if (!hwnd) return;
  const RECT native = ToNative(rect);
  ::InvalidateRect(hwnd, &native, FALSE);
  // Windows cannot be relied on to ask a layered window to paint.
  if (window_.IsLayeredWindow() && !paintPosted_) paintPosted_ = ::PostMessageW(hwnd, WM_PAINT, 0, 0);
}

void WindowPainter::Paint() {
  paintPosted_ = false;
  const HWND hwnd = window_.GetHWND();
  if (::IsIconic(hwnd) || !window_.GetRoot() || !renderContext_) return Validate(hwnd);
  if (!FitWindowToRoot()) return;
  if (!firstLayout_ && !::GetUpdateRect(hwnd, nullptr, FALSE)) return Validate(hwnd);

  if (!firstLayout_) return LayOutAndRender();
  // Decoding them side by side is most of the wait for the first picture of a window. The cache outlives the window,
  // which the paint may have closed.
  PrefetchImages();
  LayOutAndRender();
  GlobalManager::GetImageCache().DropPrefetched();
}

void WindowPainter::LayOutAndRender() {
  // The layout comes first, so that the controls it moves are part of this very picture.
  if (!LayOut()) return;
  const Rect dirty = TakeUpdateRect();
  // A request that came after the pass has just lost its update rectangle.
  if (needLayout_) Invalidate(dirty);
  if (Control* root = window_.GetRoot()) Render(*root, dirty);
}

void WindowPainter::PrefetchImages() {
  std::vector<std::wstring> paths;
  window_.GetRoot()->FindControl(
      [&paths](Control* control) {
        control->ListImagesToLoad(paths);
        return false;
      },
      {.visibleOnly = true});
  GlobalManager::GetImageCache().Prefetch(paths);
}

bool WindowPainter::FitWindowToRoot() {
  if (!needLayout_ || !window_.GetRoot()->IsArranged()) return true;
  const std::optional<Size> size = window_.EstimateAutoSize();
  if (!size) return true;

  const LifeToken alive = window_.GetWeakFlag();
  const Rect place = WindowRectOf(window_.GetHWND());
  ::MoveWindow(window_.GetHWND(), place.left, place.top, size->cx, size->cy, TRUE);
  return !alive.expired();
}

bool WindowPainter::LayOut() {
  if (!needLayout_) return true;
  if (!ClientRectOf(window_.GetHWND()).IsEmpty() && !LayOutChangedControls()) return false;
  needLayout_ = false;

  const LifeToken alive = window_.GetWeakFlag();
  if (std::exchange(firstLayout_, false)) window_.ShowWindowWithFade();
  return !alive.expired();
}

bool WindowPainter::LayOutChangedControls() {
  const LifeToken alive = window_.GetWeakFlag();
  for (int step = 0; step < kMaxLayoutSteps && window_.GetRoot(); ++step) {
    Control* const root = window_.GetRoot();
    Control* const changed =
        root->IsArranged() ? root : root->FindControl(&Control::IsArranged, {.visibleOnly = true, .parentFirst = true});
    if (!changed) break;
    changed->SetPos(changed == root ? ClientRectOf(window_.GetHWND()) : changed->GetPos());
    if (alive.expired()) return false;
  }
  return true;
}

Rect WindowPainter::TakeUpdateRect() const {
  const HWND hwnd = window_.GetHWND();
  RECT update{};
  ::GetUpdateRect(hwnd, &update, FALSE);
  Validate(hwnd);
  const Rect dirty = FromNative(update);
  return window_.IsLayeredWindow() ? ExtendPastScreen(dirty, WindowRectOf(hwnd), GetVirtualScreen()) : dirty;
}

void WindowPainter::Render(Control& root, Rect dirty) {
  IRenderContext& context = *renderContext_;
  const Rect client = ClientRectOf(window_.GetHWND());
  if (context.Resize(client.Width(), client.Height(), /*flip_bitmap=*/true)) {
    context.SetRenderTransparent(!window_.GetShadow().IsAttached());
    dirty = client;
  }
  if (window_.IsLayeredWindow()) context.ClearAlpha(dirty, 0);
  {
    const AutoClip clip(context, dirty);
    const Point origin = context.OffsetWindowOrg(renderOffset_);
    root.Paint(context, dirty);
    root.PaintChildren(context, dirty);
    context.SetWindowOrg(origin);
  }
  if (window_.IsLayeredWindow()) RestoreAlpha(root, dirty);
  Present(dirty);
}

// Whatever plain GDI draws has an alpha of 0, and would be a hole in a layered window.
void WindowPainter::RestoreAlpha(Control& root, const Rect& dirty) {
  const Box* const box = root.AsBox();
  const Rect content = box ? box->GetContentRect() : root.GetPos();
  const WindowMetrics& metrics = window_.GetMetrics();

  if (window_.GetShadow().IsAttached() && renderOffset_ == Point{}) {
    // One pixel more than the padding spares the content's rounded corners.
    const Rect padding = box ? box->GetLayout()->GetPadding() : Rect{};
    const Rect corners{padding.left + 1, padding.top + 1, padding.right + 1, padding.bottom + 1};
    renderContext_->RestoreAlpha(dirty.Intersection(content), corners, 0);
  } else if (HasPositiveSide(metrics.alphaFixCorner)) {
    renderContext_->RestoreAlpha(dirty.Intersection(content.Deflated(metrics.alphaFixCorner)), {}, 0);
  } else if (metrics.bodySize.cx > 0 && metrics.bodySize.cy > 0) {
    const Size size = WindowRectOf(window_.GetHWND()).GetSize();
    renderContext_->RestoreAlpha(GetOpaqueBody(size, window_.GetShadowCorner(), metrics.bodySize, metrics.edging), {},
                                 0);
  }
}

void WindowPainter::Present(const Rect& dirty) {
  const HWND hwnd = window_.GetHWND();
  if (!window_.IsLayeredWindow()) {
    ::BitBlt(window_.GetPaintDC(), dirty.left, dirty.top, dirty.Width(), dirty.Height(), renderContext_->GetDC(),
             dirty.left, dirty.top, SRCCOPY);
    return;
  }
  POINT position = ToNative(WindowRectOf(hwnd).TopLeft());
  SIZE size = ToNative(ClientRectOf(hwnd).GetSize());
  POINT source{};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, windowAlpha_, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(hwnd, nullptr, &position, &size, renderContext_->GetDC(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace ui
