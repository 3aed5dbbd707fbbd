// The render context over GDI+ and GDI.
#pragma once

#include <optional>

#include "base/scoped_handle.h"
#include "ui/render/clip.h"
#include "ui/render/gdi_bitmap.h"
#include "ui/render/render_context.h"
#include "ui/resources/font_table.h"
#include "ui/resources/named_table.h"

namespace ui {

class GdiplusCanvas;

// GDI blends rectangles of pixels; GDI+ draws shapes and text.
class RenderContext_GdiPlus : public IRenderContext {
 public:
  RenderContext_GdiPlus(const FontTable& fonts, const ColorTable& colors);

  HDC GetDC() const override { return dc_.get(); }
  bool Resize(int width, int height, bool flip_bitmap) override;
  std::unique_ptr<IRenderContext> Clone() const override;

  void Clear() override { bitmap_.Clear(); }
  HBITMAP DetachBitmap() override;
  uint8_t* GetBits() const override { return bitmap_.GetBits(); }
  int GetWidth() const override { return bitmap_.GetWidth(); }
  int GetHeight() const override { return bitmap_.GetHeight(); }
  void ClearAlpha(const Rect& rect, int alpha) override { bitmap_.ClearAlpha(rect, alpha); }
  void RestoreAlpha(const Rect& rect, const Rect& shadow_padding, int alpha) override;

  bool IsRenderTransparent() const override { return renderTransparent_; }
  bool SetRenderTransparent(bool transparent) override;

  int Save() override;
  void Restore() override;

  Point OffsetWindowOrg(Point delta) override { return SetWindowOrg(GetWindowOrg() + delta); }
  Point SetWindowOrg(Point origin) override;
  Point GetWindowOrg() const override { return GetOrigin(GetDC()); }

  void SetClip(const Rect& rect) override { clip_.CreateClip(GetDC(), rect); }
  void SetRoundClip(const Rect& rect, int width, int height) override;
  void ClearClip() override { clip_.ClearClip(GetDC()); }

  bool BitBlt(int x, int y, int width, int height, HDC source, int source_x, int source_y,
              DWORD raster_operation) override;
  bool AlphaBlend(int x, int y, int width, int height, HDC source, int source_x, int source_y, int source_width,
                  int source_height, uint8_t alpha) override;

  void DrawImage(const Rect& paint, HBITMAP image, bool alpha_channel, const Rect& dest, const Rect& source,
                 const Rect& corners, uint8_t fade, bool xtiled, bool ytiled) override;
  void DrawImage(const Rect& paint, const IBitmap* image, const Rect& dest, const Rect& source, const Rect& corners,
                 uint8_t fade, bool xtiled, bool ytiled) override;

  void DrawColor(const Rect& rect, std::wstring_view color_name, uint8_t alpha) override;
  void DrawColor(const Rect& rect, Color color, uint8_t alpha) override;

  void DrawLine(const IPen& pen, int x1, int y1, int x2, int y2) override;
  void DrawLine(const Rect& line, int width, Color color) override;
  void DrawBezier(const IPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void DrawRect(const Rect& rect, int width, Color color) override;
  void DrawRoundRect(const Rect& rect, Size corner, int width, Color color) override;
  void DrawEllipse(const Rect& rect, int width, Color color) override;
  void FillEllipse(const Rect& rect, Color color) override;
  void DrawPath(const IPath& path, const IPen& pen) override;
  void FillPath(const IPath& path, const IBrush& brush) override;

  void DrawText(const Rect& rect, std::wstring_view text, Color color, std::wstring_view font_id, UINT style,
                uint8_t fade, bool line_limit) override;
  void DrawTextWithEffect(const Rect& rect, std::wstring_view text, Color color, std::wstring_view font_id, UINT style,
                          ITextEffect& effect, bool line_limit) override;
  Rect MeasureText(std::wstring_view text, std::wstring_view font_id, UINT style, int width) override;

 private:
  GdiplusCanvas Canvas(bool anti_alias, Point anchor = {}) const;
  // The part of `paint` that can reach the bitmap.
  Rect VisiblePart(const Rect& paint) const;
  bool Blend(const Rect& dest, HDC source_dc, const Rect& source, uint8_t alpha);
  void StretchSmoothly(const Rect& paint, const Rect& dest, const IBitmap& image, const Rect& source, uint8_t fade);

  const FontTable& fonts_;
  const ColorTable& colors_;
  // In this order, so that the bitmap is deselected before either is deleted.
  GdiBitmap bitmap_;
  base::ScopedDC dc_;
  std::optional<base::ScopedSelectObject> selection_;
  GdiClip clip_;
  int savedState_ = 0;
  bool renderTransparent_ = false;
};

}  // namespace ui
