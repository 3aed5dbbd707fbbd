// Lets plain GDI draw on a surface whose alpha channel matters.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/resources/geometry.h"

namespace ui {

class IRenderContext;

// GDI clears the alpha of every pixel that it touches, which makes holes in a layered window. This runs `draw` twice,
// off screen, and lays the outcome over `area` of the context. `draw` works in the context's coordinates.
void DrawGdiOverlay(IRenderContext& context, const Rect& area, const std::function<void(HDC)>& draw);

}  // namespace ui
