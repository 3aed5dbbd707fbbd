// The measurements that a skin gives its window.
#pragma once

#include "ui/resources/geometry.h"

namespace ui {

// In device pixels. The sizes include the shadow; zero means "not given".
struct WindowMetrics {
  Size initSize;
  // What `initSize` was before it was replaced: the opaque body of a dialog that is expanded over its owner.
  Size bodySize;
  Size minSize;
  Size maxSize;
  double heightPercent = 0;  // Of the monitor's work area, as a fraction.

  Rect edging;          // Between the body and its opaque part.
  Rect sizeBox;         // The widths of the resizing borders.
  Rect alphaFixCorner;  // Around the part of the content that is made opaque after painting.
  Rect captionRect;     // The left, top and right margins of the caption, and its lower edge measured from the top.
  Size roundCorner;     // The ellipse at the corners of the window's region.
};

}  // namespace ui
