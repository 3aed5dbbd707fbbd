// The render factory over GDI+ and GDI.
#include "ui/render/render_factory_gdiplus.h"

#include "ui/render/drawing_tools_gdiplus.h"
#include "ui/render/gdi_bitmap.h"
#include "ui/render/render_context_gdiplus.h"
#include "ui/render/text_effect_gdiplus.h"

namespace ui {

std::unique_ptr<IPen> RenderFactory_GdiPlus::CreatePen(Color color, int width) const {
  return std::make_unique<Pen_GdiPlus>(
      color, std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<float>(width)));
}

std::unique_ptr<IBrush> RenderFactory_GdiPlus::CreateBrush(Color color) const {
  return std::make_unique<Brush_Gdiplus>(color, std::make_unique<Gdiplus::SolidBrush>(color));
}

std::unique_ptr<IBrush> RenderFactory_GdiPlus::CreateBrush(HBITMAP texture) const {
  Gdiplus::Bitmap pixels(texture, nullptr);
  return std::make_unique<Brush_Gdiplus>(0, std::make_unique<Gdiplus::TextureBrush>(&pixels));
}

std::unique_ptr<IMatrix> RenderFactory_GdiPlus::CreateMatrix() const { return std::make_unique<Matrix_Gdiplus>(); }

std::unique_ptr<IPath> RenderFactory_GdiPlus::CreatePath() const {
  return std::make_unique<Path_Gdiplus>(std::make_unique<Gdiplus::GraphicsPath>());
}

std::unique_ptr<IBitmap> RenderFactory_GdiPlus::CreateBitmap() const { return std::make_unique<GdiBitmap>(); }

std::unique_ptr<IRenderContext> RenderFactory_GdiPlus::CreateRenderContext() const {
  return std::make_unique<RenderContext_GdiPlus>(fonts_, colors_);
}

std::unique_ptr<ITextEffect> RenderFactory_GdiPlus::CreateTextEffect() const {
  return std::make_unique<TextEffect_GdiPlus>();
}

}  // namespace ui
