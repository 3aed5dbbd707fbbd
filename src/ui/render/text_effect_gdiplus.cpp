// Text effects over a GDI+ path.
#include "ui/render/text_effect_gdiplus.h"

#include <algorithm>

#include "ui/render/gdiplus_canvas.h"
#include "ui/render/text_format.h"

namespace ui {
namespace {

constexpr int kMaxOutlineWidth = 100;

// The opaque colour that lies `step` of `steps` along the way.
Color Interpolate(Color from, Color to, int step, int steps) {
  Color color = WithAlpha(0, kOpaque);
  for (const int shift : {0, 8, 16}) {
    const int start = static_cast<uint8_t>(from >> shift);
    const int end = static_cast<uint8_t>(to >> shift);
    color |= static_cast<Color>(start + ::MulDiv(end - start, step, steps)) << shift;
  }
  return color;
}

void AddText(std::wstring_view text, const Rect& layout, const TextMeasurer& style, Gdiplus::GraphicsPath& path) {
  Gdiplus::FontFamily family;
  if (style.font.GetFamily(&family) != Gdiplus::Ok) return;
  path.AddString(text.data(), static_cast<int>(text.size()), &family, Gdiplus::FontStyleBold, style.font.GetSize(),
                 ToGdiplusF(layout), &style.format);
}

}  // namespace

std::vector<Color> BuildOutlineColors(Color inner, Color outer, int width, bool gradient) {
  width = std::min(width, kMaxOutlineWidth);
  std::vector<Color> colors;
  for (int ring = 0; ring < width; ++ring) {
    const Color flat = ring < width / 2 ? inner : outer;
    colors.push_back(gradient ? Interpolate(inner, outer, ring, width) : flat);
  }
  return colors;
}

void TextEffect_GdiPlus::SetGradientFill(Color start, Color end, float width_share, float height_share) {
  gradient_ = {start, end, width_share, height_share};
}

void TextEffect_GdiPlus::SetOutline(Color inner, Color outer, int width, bool gradient) {
  outlineColors_ = BuildOutlineColors(inner, outer, width, gradient);
}

void TextEffect_GdiPlus::Draw(const Rect& rect, std::wstring_view text, Color color, Gdiplus::Graphics& graphics,
                              const Gdiplus::Font& font, const Gdiplus::StringFormat& format) {
  // The strokes of a glyph may overlap, and filling alternately would cut holes where they do.
  Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
  const TextMeasurer measurer{graphics, font, format};
  if (GetCharSpacing() > 0) {
    AddSpacedText(rect, text, measurer, path);
  } else {
    AddText(text, rect, measurer, path);
  }
  DrawOutline(graphics, path);
  Fill(rect, color, graphics, path);
}

void TextEffect_GdiPlus::AddSpacedText(const Rect& rect, std::wstring_view text, const TextMeasurer& measurer,
                                       Gdiplus::GraphicsPath& path) {
  if (!spaceWidth_) spaceWidth_ = measurer.MeasureSpaceWidth();
  if (text != cachedText_) {
    cachedText_ = text;
    unitLines_ = SplitTextUnits(text);
  }

  const bool leftwards = measurer.format.GetAlignment() == Gdiplus::StringAlignmentFar;
  int line_height = 0;
  Point pen{0, rect.top};
  for (const TextUnits& line : unitLines_) {
    pen = {leftwards ? rect.right : rect.left, pen.y + line_height};
    for (size_t i = 0; i < line.size(); ++i) {
      const std::wstring& unit = line[leftwards ? line.size() - 1 - i : i];
      int width = *spaceWidth_;
      if (unit != L" ") {
        const Gdiplus::RectF box = measurer.Measure(unit);
        width = static_cast<int>(box.Width);
        line_height = std::max(line_height, static_cast<int>(box.Height));
        AddText(unit, Rect::FromSize({}, pen), measurer, path);
      }
      pen.x += (leftwards ? -1 : 1) * (width + GetCharSpacing());
    }
  }
}

void TextEffect_GdiPlus::DrawOutline(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path) const {
  for (size_t width = outlineColors_.size(); width > 0; --width) {
    Gdiplus::Pen pen(Gdiplus::Color(outlineColors_[width - 1]), static_cast<float>(width));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.DrawPath(&pen, &path);
  }
}

void TextEffect_GdiPlus::Fill(const Rect& rect, Color color, Gdiplus::Graphics& graphics,
                              const Gdiplus::GraphicsPath& path) const {
  if (gradient_) {
    Gdiplus::RectF span = ToGdiplusF(rect);
    span.Width *= gradient_->widthShare;
    span.Height *= gradient_->heightShare;
    const Gdiplus::LinearGradientBrush brush(span, gradient_->start, gradient_->end,
                                             Gdiplus::LinearGradientModeForwardDiagonal);
    graphics.FillPath(&brush, &path);
  } else {
    const Gdiplus::SolidBrush brush(color);
    graphics.FillPath(&brush, &path);
  }
}

}  // namespace ui
