// Text effects over a GDI+ path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/render/text_effect.h"
#include "ui/render/text_units.h"

namespace Gdiplus {
class GraphicsPath;
}

namespace ui {

struct TextMeasurer;

// The colour of each ring of an outline, innermost first.
std::vector<Color> BuildOutlineColors(Color inner, Color outer, int width, bool gradient);

class TextEffect_GdiPlus : public ITextEffect {
 public:
  void SetGradientFill(Color start, Color end, float width_share, float height_share) override;
  void SetOutline(Color inner, Color outer, int width, bool gradient) override;
  void SetCharSpacing(int spacing) override { charSpacing_ = spacing; }
  int GetCharSpacing() const override { return charSpacing_; }

  void Draw(const Rect& rect, std::wstring_view text, Color color, Gdiplus::Graphics& graphics,
            const Gdiplus::Font& font, const Gdiplus::StringFormat& format) override;

 private:
  struct Gradient {
    Color start;
    Color end;
    float widthShare;
    float heightShare;
  };

  void AddSpacedText(const Rect& rect, std::wstring_view text, const TextMeasurer& measurer,
                     Gdiplus::GraphicsPath& path);
  void DrawOutline(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path) const;
  void Fill(const Rect& rect, Color color, Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path) const;

  std::vector<Color> outlineColors_;
  std::optional<Gradient> gradient_;
  int charSpacing_ = 0;
  std::optional<int> spaceWidth_;
  std::wstring cachedText_;
  std::vector<TextUnits> unitLines_;  // Of the cached text.
};

}  // namespace ui
