// The render factory over GDI+ and GDI.
#pragma once

#include "ui/render/render_factory.h"
#include "ui/resources/font_table.h"
#include "ui/resources/named_table.h"

namespace ui {

class RenderFactory_GdiPlus : public IRenderFactory {
 public:
  // Render contexts look font ids and colour names up in these tables whenever they draw.
  RenderFactory_GdiPlus(const FontTable& fonts, const ColorTable& colors) : fonts_(fonts), colors_(colors) {}

  std::unique_ptr<IPen> CreatePen(Color color, int width) const override;
  std::unique_ptr<IBrush> CreateBrush(Color color) const override;
  std::unique_ptr<IBrush> CreateBrush(HBITMAP texture) const override;
  std::unique_ptr<IMatrix> CreateMatrix() const override;
  std::unique_ptr<IPath> CreatePath() const override;
  std::unique_ptr<IBitmap> CreateBitmap() const override;
  std::unique_ptr<IRenderContext> CreateRenderContext() const override;
  std::unique_ptr<ITextEffect> CreateTextEffect() const override;

 private:
  const FontTable& fonts_;
  const ColorTable& colors_;
};

}  // namespace ui
