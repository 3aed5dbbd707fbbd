// Smooth stretching of pictures. GDI+ is not used for it: its rounding can lose the first row or column of a piece,
// which shows as a seam in a nine-grid.
#pragma once

#include "ui/render/bitmap.h"

namespace ui {

// Stretches `source`, a non-empty part of `image`, over `dest` by linear interpolation, and replaces the pixels of
// `result` with the part of `dest` that begins at `corner`. Nothing outside `source` bleeds in.
void StretchPixels(const IBitmap& image, const Rect& source, const Rect& dest, Point corner, IBitmap& result);

}  // namespace ui
