// The arithmetic of a frameless window: its borders, its caption, its place and what it repaints.
#pragma once

#include <optional>

#include "ui/resources/geometry.h"

namespace ui {

// The WM_NCHITTEST code for a point on or beyond the resizing borders of `area`; nothing for a point inside them.
std::optional<int> HitTestSizeBox(const Rect& area, const Rect& size_box, Point point);

// `caption` holds three margins, and as its bottom the lower edge measured from the top of `area`.
bool IsInCaption(const Rect& area, const Rect& caption, Point point);

// The top-left corner that centres a window over `reference`.
Point CenterOver(const Rect& reference, Size size);
// The same within a work area, whose top and left edges the window never crosses.
Point CenterInside(const Rect& work_area, Size size);

// Windows cuts an update rectangle at the edge of the screen, but a layered window's picture is moved without a
// repaint. This gives back the part of the window that was cut off. `dirty` is in client coordinates.
Rect ExtendPastScreen(Rect dirty, const Rect& window, const Rect& screen);

// The opaque middle of a dialog that is expanded over its owner, in client coordinates.
Rect GetOpaqueBody(Size window, const Rect& shadow, Size body, const Rect& edging);

}  // namespace ui
