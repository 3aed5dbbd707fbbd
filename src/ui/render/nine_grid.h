// Cuts a picture into corners that keep their size, and edges and a middle that fill the rest.
#pragma once

#include <functional>

#include "ui/resources/geometry.h"

namespace ui {

struct NineGrid {
  // Calls `draw` for each piece that meets `paint`: the middle or its tiles, then the border.
  void ForEachPiece(const Rect& paint, const std::function<void(const Rect& dest, const Rect& source)>& draw) const;

  Rect dest;
  Rect source;
  Rect corners;  // In pixels of the source. In the destination they grow with the DPI.
  bool xtiled = false;
  bool ytiled = false;
};

}  // namespace ui
