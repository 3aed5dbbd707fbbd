// The arithmetic of a frameless window: its borders, its caption, its place and what it repaints.
#include "ui/core/window/frame_geometry.h"

#include <windows.h>

#include <algorithm>

namespace ui {

std::optional<int> HitTestSizeBox(const Rect& area, const Rect& size_box, Point point) {
  const Rect inner = area.Deflated(size_box);
  const bool on_left = point.x < inner.left && point.x >= area.left;
  const bool on_right = point.x > inner.right && point.x <= area.right;

  if (point.y < inner.top) {
    if (point.y < area.top) return HTCLIENT;
    return on_left ? HTTOPLEFT : on_right ? HTTOPRIGHT : HTTOP;
  }
  if (point.y > inner.bottom) {
    if (point.y > area.bottom) return HTCLIENT;
    return on_left ? HTBOTTOMLEFT : on_right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  if (point.x < inner.left) return on_left ? HTLEFT : HTCLIENT;
  if (point.x > inner.right) return on_right ? HTRIGHT : HTCLIENT;
  return std::nullopt;
}

bool IsInCaption(const Rect& area, const Rect& caption, Point point) {
  Rect bar = area.Deflated(caption);
  bar.bottom = area.top + caption.bottom;
  return bar.Contains(point);
}

Point CenterOver(const Rect& reference, Size size) {
  return {(reference.left + reference.right) / 2 - size.cx / 2, (reference.top + reference.bottom) / 2 - size.cy / 2};
}

Point CenterInside(const Rect& work_area, Size size) {
  const Point centered = CenterOver(work_area, size);
  return {std::max(work_area.left, std::min(centered.x, work_area.right - size.cx)),
          std::max(work_area.top, std::min(centered.y, work_area.bottom - size.cy))};
}

Rect ExtendPastScreen(Rect dirty, const Rect& window, const Rect& screen) {
  const Rect edges = screen.Translated(-window.TopLeft());
  if (window.left < screen.left && dirty.left == edges.left) dirty.left = 0;
  if (window.top < screen.top && dirty.top == edges.top) dirty.top = 0;
  if (window.right > screen.right && dirty.right == edges.right) dirty.right = window.Width();
  if (window.bottom > screen.bottom && dirty.bottom == edges.bottom) dirty.bottom = window.Height();
  return dirty;
}

Rect GetOpaqueBody(Size window, const Rect& shadow, Size body, const Rect& edging) {
  // The shadow comes off twice. Skins that expand have none, or are tuned to this.
  const Rect inner = Rect::FromSize(window).Deflated(shadow).Deflated(shadow);
  const Point middle{inner.Width() / 2, inner.Height() / 2};
  return Rect{-body.cx / 2, -body.cy / 2, body.cx / 2, body.cy / 2}.Deflated(edging).Translated(middle);
}

}  // namespace ui
