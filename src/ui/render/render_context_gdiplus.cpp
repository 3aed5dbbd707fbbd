// The render context over GDI+ and GDI.
#include "ui/render/render_context_gdiplus.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "ui/render/drawing_tools_gdiplus.h"
#include "ui/render/gdiplus_canvas.h"
#include "ui/render/nine_grid.h"
#include "ui/render/stretch.h"
#include "ui/render/text_effect.h"
#include "ui/render/text_format.h"

namespace ui {
namespace {

constexpr bool kAntiAliased = true;
constexpr bool kCrisp = false;

// Makes a bitmap the source of GDI's block transfers.
class SourceDC {
 public:
  explicit SourceDC(HBITMAP bitmap) : dc_(::CreateCompatibleDC(nullptr)), selection_(dc_.get(), bitmap) {}

  HDC get() const { return dc_.get(); }

 private:
  base::ScopedDC dc_;
  base::ScopedSelectObject selection_;
};

// Takes the origin out of a device context for one block transfer. GDI would apply it in floats, which miss whole
// pixels far down a long list.
class ExactTransfer {
 public:
  explicit ExactTransfer(HDC dc) : dc_(dc) { ::SetWindowOrgEx(dc, 0, 0, &origin_); }
  ExactTransfer(const ExactTransfer&) = delete;
  ExactTransfer& operator=(const ExactTransfer&) = delete;
  ~ExactTransfer() { ::SetWindowOrgEx(dc_, origin_.x, origin_.y, nullptr); }

  // Points of any other device context stay as they are.
  Point Map(HDC dc, Point point) const { return dc == dc_ ? point - FromNative(origin_) : point; }

 private:
  const HDC dc_;
  POINT origin_{};
};

// For a canvas that is anchored at the rectangle's corner.
Rect AtAnchor(const Rect& rect) { return Rect::FromSize(rect.GetSize()); }

uint8_t MultiplyAlpha(Color color, uint8_t factor) { return static_cast<uint8_t>(AlphaOf(color) * factor / kOpaque); }

uint32_t Premultiply(Color color) {
  uint32_t pixel = WithAlpha(0, AlphaOf(color));
  for (const int shift : {0, 8, 16}) {
    pixel |= (((color >> shift) & 0xFF) * AlphaOf(color) + kOpaque / 2) / kOpaque << shift;
  }
  return pixel;
}

// Where `part` of `source` ends up when all of `source` is stretched over `dest`.
Rect MapPart(const Rect& part, const Rect& source, const Rect& dest) {
  const auto x = [&](int from) { return dest.left + ::MulDiv(from - source.left, dest.Width(), source.Width()); };
  const auto y = [&](int from) { return dest.top + ::MulDiv(from - source.top, dest.Height(), source.Height()); };
  return {x(part.left), y(part.top), x(part.right), y(part.bottom)};
}

// Whether the pixels change along an axis on which they are stretched. The edges and the middle of
// most nine-grids do not, and merely repeating them gives the same picture faster.
bool NeedsInterpolation(const IBitmap& image, const Rect& source, Size target) {
  const bool across = source.Width() != target.cx;
  const bool down = source.Height() != target.cy;
  if (!across && !down) return false;

  const std::span<uint32_t> first_row = GetRow(image, source, source.top);
  for (int y = source.top; y < source.bottom; ++y) {
    const std::span<uint32_t> row = GetRow(image, source, y);
    if (across && std::ranges::adjacent_find(row, std::not_equal_to()) != row.end()) return true;
    if (down && !std::ranges::equal(row, first_row)) return true;
  }
  return false;
}

Gdiplus::Pen MakePen(Color color, int width) { return Gdiplus::Pen(Gdiplus::Color(color), static_cast<float>(width)); }

}  // namespace

RenderContext_GdiPlus::RenderContext_GdiPlus(const FontTable& fonts, const ColorTable& colors)
    : fonts_(fonts), colors_(colors), dc_(::CreateCompatibleDC(nullptr)) {}

bool RenderContext_GdiPlus::Resize(int width, int height, bool flip_bitmap) {
  if (width == GetWidth() && height == GetHeight()) return false;
  selection_.reset();
  if (!bitmap_.Init(GetDC(), width, height, flip_bitmap)) return false;
  selection_.emplace(GetDC(), bitmap_.GetBitmap());
  return true;
}

std::unique_ptr<IRenderContext> RenderContext_GdiPlus::Clone() const {
  auto clone = std::make_unique<RenderContext_GdiPlus>(fonts_, colors_);
  if (clone->Resize(GetWidth(), GetHeight(), true)) {
    const Point origin = GetWindowOrg();
    clone->BitBlt(0, 0, GetWidth(), GetHeight(), GetDC(), origin.x, origin.y, SRCCOPY);
  }
  return clone;
}

HBITMAP RenderContext_GdiPlus::DetachBitmap() {
  selection_.reset();
  return bitmap_.DetachBitmap();
}

void RenderContext_GdiPlus::RestoreAlpha(const Rect& rect, const Rect& shadow_padding, int alpha) {
  bitmap_.RestoreAlpha(rect, shadow_padding, alpha);
}

bool RenderContext_GdiPlus::SetRenderTransparent(bool transparent) {
  return std::exchange(renderTransparent_, transparent);
}

int RenderContext_GdiPlus::Save() {
  savedState_ = ::SaveDC(GetDC());
  return savedState_;
}

void RenderContext_GdiPlus::Restore() { ::RestoreDC(GetDC(), savedState_); }

Point RenderContext_GdiPlus::SetWindowOrg(Point origin) {
  POINT previous{};
  ::SetWindowOrgEx(GetDC(), origin.x, origin.y, &previous);
  return FromNative(previous);
}

void RenderContext_GdiPlus::SetRoundClip(const Rect& rect, int width, int height) {
  clip_.CreateRoundClip(GetDC(), rect, width, height);
}

bool RenderContext_GdiPlus::BitBlt(int x, int y, int width, int height, HDC source, int source_x, int source_y,
                                   DWORD raster_operation) {
  const ExactTransfer transfer(GetDC());
  const Point to = transfer.Map(GetDC(), {x, y});
  const Point from = transfer.Map(source, {source_x, source_y});
  return ::BitBlt(GetDC(), to.x, to.y, width, height, source, from.x, from.y, raster_operation);
}

bool RenderContext_GdiPlus::AlphaBlend(int x, int y, int width, int height, HDC source, int source_x, int source_y,
                                       int source_width, int source_height, uint8_t alpha) {
  const BLENDFUNCTION over{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  const ExactTransfer transfer(GetDC());
  const Point to = transfer.Map(GetDC(), {x, y});
  const Point from = transfer.Map(source, {source_x, source_y});
  return ::GdiAlphaBlend(GetDC(), to.x, to.y, width, height, source, from.x, from.y, source_width, source_height,
                         over) == TRUE;
}

void RenderContext_GdiPlus::DrawImage(const Rect& paint, HBITMAP image, bool alpha_channel, const Rect& dest,
                                      const Rect& source, const Rect& corners, uint8_t fade, bool xtiled, bool ytiled) {
  if (!image || !dest.Intersects(paint)) return;
  const SourceDC image_dc(image);
  const bool may_copy = !renderTransparent_ && !alpha_channel && fade == kOpaque;
  const int stretch_mode = ::SetStretchBltMode(GetDC(), HALFTONE);
  const NineGrid grid{dest, source, corners, xtiled, ytiled};
  grid.ForEachPiece(VisiblePart(paint), [&](const Rect& to, const Rect& from) {
    if (may_copy && to.GetSize() != from.GetSize()) {
      const ExactTransfer transfer(GetDC());
      const Point corner = transfer.Map(GetDC(), to.TopLeft());
      ::StretchBlt(GetDC(), corner.x, corner.y, to.Width(), to.Height(), image_dc.get(), from.left, from.top,
                   from.Width(), from.Height(), SRCCOPY);
    } else {
      Blend(to, image_dc.get(), from, fade);
    }
  });
  ::SetStretchBltMode(GetDC(), stretch_mode);
}

void RenderContext_GdiPlus::DrawImage(const Rect& paint, const IBitmap* image, const Rect& dest, const Rect& source,
                                      const Rect& corners, uint8_t fade, bool xtiled, bool ytiled) {
  if (!image || fade == 0 || !dest.Intersects(paint)) return;
  const SourceDC image_dc(image->GetBitmap());
  const NineGrid grid{dest, source, corners, xtiled, ytiled};
  grid.ForEachPiece(VisiblePart(paint), [&](const Rect& piece_dest, const Rect& piece_source) {
    // A skin may name a source that reaches beyond the picture.
    const Rect from = piece_source.Intersection(GetBounds(*image));
    if (from.IsEmpty()) return;
    const Rect to = MapPart(from, piece_source, piece_dest);
    if (NeedsInterpolation(*image, from, to.GetSize())) {
      StretchSmoothly(paint, to, *image, from, fade);
    } else {
      Blend(to, image_dc.get(), from, fade);
    }
  });
}

void RenderContext_GdiPlus::DrawColor(const Rect& rect, std::wstring_view color_name, uint8_t alpha) {
  if (!color_name.empty()) DrawColor(rect, colors_.Get(color_name), alpha);
}

void RenderContext_GdiPlus::DrawColor(const Rect& rect, Color color, uint8_t alpha) {
  color = WithAlpha(color, MultiplyAlpha(color, alpha));
  const Rect area = VisiblePart(rect);
  GdiBitmap swatch;
  if (AlphaOf(color) == 0 || area.IsEmpty() || !swatch.Init(GetDC(), 1, 1, true)) return;
  GetRow(swatch, GetBounds(swatch), 0).front() = Premultiply(color);
  Blend(area, SourceDC(swatch.GetBitmap()).get(), GetBounds(swatch), kOpaque);
}

void RenderContext_GdiPlus::DrawLine(const IPen& pen, int x1, int y1, int x2, int y2) {
  if (GdiplusCanvas canvas = Canvas(kAntiAliased)) {
    canvas->DrawLine(Pen_GdiPlus::Native(pen), x1, y1, x2, y2);
  }
}

void RenderContext_GdiPlus::DrawLine(const Rect& line, int width, Color color) {
  const Gdiplus::Pen pen = MakePen(color, width);
  if (GdiplusCanvas canvas = Canvas(kCrisp, line.TopLeft())) {
    canvas->DrawLine(&pen, 0, 0, line.Width(), line.Height());
  }
}

void RenderContext_GdiPlus::DrawBezier(const IPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                       int y4) {
  if (GdiplusCanvas canvas = Canvas(kAntiAliased)) {
    canvas->DrawBezier(Pen_GdiPlus::Native(pen), x1, y1, x2, y2, x3, y3, x4, y4);
  }
}

void RenderContext_GdiPlus::DrawRect(const Rect& rect, int width, Color color) {
  const Gdiplus::Pen pen = MakePen(color, width);
  if (GdiplusCanvas canvas = Canvas(kCrisp, rect.TopLeft())) canvas->DrawRectangle(&pen, ToGdiplus(AtAnchor(rect)));
}

void RenderContext_GdiPlus::DrawRoundRect(const Rect& rect, Size corner, int width, Color color) {
  const bool has_arcs = corner.cx > 0 && corner.cy > 0;
  if (!has_arcs || !IsDrawableCurve(corner, width) || !IsDrawableCurve(rect.GetSize(), width)) {
    return DrawRect(rect, width, color);
  }

  // The path itself joins each arc to the next.
  constexpr float kQuarter = 90;
  const int far_x = rect.Width() - corner.cx;
  const int far_y = rect.Height() - corner.cy;
  Gdiplus::GraphicsPath path;
  path.AddArc(0, 0, corner.cx, corner.cy, 2 * kQuarter, kQuarter);
  path.AddArc(far_x, 0, corner.cx, corner.cy, 3 * kQuarter, kQuarter);
  path.AddArc(far_x, far_y, corner.cx, corner.cy, 0, kQuarter);
  path.AddArc(0, far_y, corner.cx, corner.cy, kQuarter, kQuarter);
  path.CloseFigure();

  const Gdiplus::Pen pen = MakePen(color, width);
  if (GdiplusCanvas canvas = Canvas(kAntiAliased, rect.TopLeft())) canvas->DrawPath(&pen, &path);
}

void RenderContext_GdiPlus::DrawEllipse(const Rect& rect, int width, Color color) {
  if (!IsDrawableCurve(rect.GetSize(), width)) return;
  const Gdiplus::Pen pen = MakePen(color, width);
  if (GdiplusCanvas canvas = Canvas(kAntiAliased, rect.TopLeft())) {
    canvas->DrawEllipse(&pen, ToGdiplus(AtAnchor(rect)));
  }
}

void RenderContext_GdiPlus::FillEllipse(const Rect& rect, Color color) {
  if (!IsDrawableCurve(rect.GetSize(), 0)) return;
  const Gdiplus::SolidBrush brush(color);
  if (GdiplusCanvas canvas = Canvas(kAntiAliased, rect.TopLeft())) {
    canvas->FillEllipse(&brush, ToGdiplus(AtAnchor(rect)));
  }
}

void RenderContext_GdiPlus::DrawPath(const IPath& path, const IPen& pen) {
  if (GdiplusCanvas canvas = Canvas(kAntiAliased)) {
    canvas->DrawPath(Pen_GdiPlus::Native(pen), Path_Gdiplus::Native(path));
  }
}

void RenderContext_GdiPlus::FillPath(const IPath& path, const IBrush& brush) {
  if (GdiplusCanvas canvas = Canvas(kAntiAliased)) {
    canvas->FillPath(Brush_Gdiplus::Native(brush), Path_Gdiplus::Native(path));
  }
}

void RenderContext_GdiPlus::DrawText(const Rect& rect, std::wstring_view text, Color color, std::wstring_view font_id,
                                     UINT style, uint8_t fade, bool line_limit) {
  const FontInfo* font = fonts_.GetFont(font_id);
  if (text.empty() || !font) return;
  GdiplusCanvas canvas = Canvas(TextAntiAlias, rect.TopLeft());
  if (!canvas) return;

  // Never quite opaque, which keeps GDI+ from any short cut that ignores the alpha channel.
  const Gdiplus::SolidBrush brush(WithAlpha(color, std::min<uint8_t>(MultiplyAlpha(color, fade), kOpaque - 1)));
  const TextFormat format(style, line_limit);
  SetTextSmoothing(*canvas);
  const TextMeasurer measurer{*canvas, font->GetGdiplusFont(), format};
  const bool shorten = (style & DT_SINGLELINE) && (style & DT_END_ELLIPSIS);
  const std::wstring shown = shorten ? measurer.ShortenLines(text, rect.Width()) : std::wstring(text);
  canvas->DrawString(shown.data(), static_cast<int>(shown.size()), &measurer.font, ToGdiplusF(AtAnchor(rect)), &format,
                     &brush);
}

void RenderContext_GdiPlus::DrawTextWithEffect(const Rect& rect, std::wstring_view text, Color color,
                                               std::wstring_view font_id, UINT style, ITextEffect& effect,
                                               bool line_limit) {
  const FontInfo* font = fonts_.GetFont(font_id);
  if (text.empty() || !font) return;
  if (GdiplusCanvas canvas = Canvas(TextAntiAlias, rect.TopLeft())) {
    SetTextSmoothing(*canvas);
    effect.Draw(AtAnchor(rect), text, color, *canvas, font->GetGdiplusFont(), TextFormat(style, line_limit));
  }
}

Rect RenderContext_GdiPlus::MeasureText(std::wstring_view text, std::wstring_view font_id, UINT style, int width) {
  const FontInfo* font = fonts_.GetFont(font_id);
  if (!font) return {0, 0, 1, 1};

  // Hinting changes the widths, so measure the way the text will be drawn.
  Gdiplus::Graphics graphics(GetDC());
  SetTextSmoothing(graphics);
  const TextFormat format(style & DT_SINGLELINE, false);
  const TextMeasurer measurer{graphics, font->GetGdiplusFont(), format};

  Gdiplus::SizeF limit;
  if (width != kUnlimitedWidth) {
    limit.Width = static_cast<float>(width);
    if (style & DT_SINGLELINE) limit.Height = measurer.Measure(L"测试").Height;
  }
  const Gdiplus::RectF box = measurer.Measure(text, limit);
  return {static_cast<int>(box.X), static_cast<int>(box.Y), static_cast<int>(box.GetRight() + 1),
          static_cast<int>(box.GetBottom() + 1)};
}

GdiplusCanvas RenderContext_GdiPlus::Canvas(bool anti_alias, Point anchor) const {
  return {GetDC(), bitmap_, anti_alias ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeDefault, anchor};
}

Rect RenderContext_GdiPlus::VisiblePart(const Rect& paint) const {
  return paint.Intersection(GetBounds(bitmap_).Translated(GetWindowOrg()));
}

bool RenderContext_GdiPlus::Blend(const Rect& dest, HDC source_dc, const Rect& source, uint8_t alpha) {
  return AlphaBlend(dest.left, dest.top, dest.Width(), dest.Height(), source_dc, source.left, source.top,
                    source.Width(), source.Height(), alpha);
}

void RenderContext_GdiPlus::StretchSmoothly(const Rect& paint, const Rect& dest, const IBitmap& image,
                                            const Rect& source, uint8_t fade) {
  const Rect area = VisiblePart(paint).Intersection(dest);
  GdiBitmap stretched;
  if (area.IsEmpty() || !stretched.Init(GetDC(), area.Width(), area.Height(), true)) return;
  StretchPixels(image, source, dest, area.TopLeft(), stretched);
  Blend(area, SourceDC(stretched.GetBitmap()).get(), GetBounds(stretched), fade);
}

}  // namespace ui
