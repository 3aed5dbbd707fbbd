// Makes every render object.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/render/bitmap.h"
#include "ui/render/drawing_tools.h"
#include "ui/render/render_context.h"
#include "ui/render/text_effect.h"

namespace ui {

class IRenderFactory {
 public:
  virtual ~IRenderFactory() = default;

  virtual std::unique_ptr<IPen> CreatePen(Color color, int width) const = 0;
  virtual std::unique_ptr<IBrush> CreateBrush(Color color) const = 0;
  // Tiles a copy of `texture`, which stays the caller's.
  virtual std::unique_ptr<IBrush> CreateBrush(HBITMAP texture) const = 0;
  virtual std::unique_ptr<IMatrix> CreateMatrix() const = 0;
  virtual std::unique_ptr<IPath> CreatePath() const = 0;
  virtual std::unique_ptr<IBitmap> CreateBitmap() const = 0;
  // It has no pixels until it is resized.
  virtual std::unique_ptr<IRenderContext> CreateRenderContext() const = 0;
  virtual std::unique_ptr<ITextEffect> CreateTextEffect() const = 0;
};

}  // namespace ui
