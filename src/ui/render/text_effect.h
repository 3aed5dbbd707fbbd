// Text drawn as a shape: with a gradient, an outline, or room between the characters.
#pragma once

#include <string_view>

#include "ui/resources/geometry.h"

namespace Gdiplus {
class Font;
class Graphics;
class StringFormat;
}  // namespace Gdiplus

namespace ui {

// Such text is always bold.
class ITextEffect {
 public:
  virtual ~ITextEffect() = default;

  // The gradient runs diagonally, and repeats after the given shares of the text's rectangle.
  virtual void SetGradientFill(Color start, Color end, float width_share, float height_share) = 0;
  // `width` rings, which either blend from `inner` to `outer` or are half of each.
  virtual void SetOutline(Color inner, Color outer, int width, bool gradient) = 0;
  virtual void SetCharSpacing(int spacing) = 0;
  virtual int GetCharSpacing() const = 0;

  // Called by IRenderContext::DrawTextWithEffect.
  virtual void Draw(const Rect& rect, std::wstring_view text, Color color, Gdiplus::Graphics& graphics,
                    const Gdiplus::Font& font, const Gdiplus::StringFormat& format) = 0;
};

}  // namespace ui
