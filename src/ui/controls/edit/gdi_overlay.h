// Lets plain GDI draw on a surface whose alpha channel matters.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/resources/geometry.h"

namespace ui {

class IRenderContext;

// GDI clears the alpha of every pixel that it touches, which makes holes in a layered window. This runs `draw` twice,
// off screen, and lays the outcome over `area` of the context. The first pixel of the device context that `draw` gets
// stands for `origin`, which must not lie right of or below `area`.
void DrawGdiOverlay(IRenderContext& context, Point origin, const Rect& area, const std::function<void(HDC)>& draw);

}  // namespace ui
