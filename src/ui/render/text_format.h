// Tells GDI+ how to lay out, smooth and measure the text of controls.
#pragma once

#include <string>
#include <string_view>

#include "ui/resources/gdiplus_api.h"

namespace ui {

// Replaces the format's flags and alignments by what the DT_ flags in `style` ask for.
void ApplyTextStyle(UINT style, bool line_limit, Gdiplus::StringFormat& format);

// The typographic format, which adds no margins around the text, in the given style.
class TextFormat : public Gdiplus::StringFormat {
 public:
  TextFormat(UINT style, bool line_limit) : StringFormat(GenericTypographic()) {
    ApplyTextStyle(style, line_limit, *this);
  }
};

// Follows TextAntiAlias.
void SetTextSmoothing(Gdiplus::Graphics& graphics);

struct TextMeasurer {
  // A limit of 0 is none.
  Gdiplus::RectF Measure(std::wstring_view text, Gdiplus::SizeF limit = {}) const;
  // At least 1.
  int MeasureSpaceWidth() const;
  // Ends each line that is wider than `width` in an ellipsis. Not every GDI+ does so when a format asks for it: some
  // drop whole words, and a path is one word.
  std::wstring ShortenLines(std::wstring_view text, int width) const;

  const Gdiplus::Graphics& graphics;
  const Gdiplus::Font& font;
  const Gdiplus::StringFormat& format;
};

}  // namespace ui
