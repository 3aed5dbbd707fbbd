// Tells GDI+ how to lay out, smooth and measure the text of controls.
#include "ui/render/text_format.h"

#include <algorithm>
#include <ranges>

#include "ui/render/render_context.h"

namespace ui {
namespace {

Gdiplus::StringAlignment ToAlignment(bool centered, bool at_far_side) {
  if (centered) return Gdiplus::StringAlignmentCenter;
  return at_far_side ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

// A line stays as it is when not even the ellipsis has room.
std::wstring ShortenLine(const TextMeasurer& measurer, std::wstring_view line, int width) {
  const auto fits = [&](std::wstring_view text) { return measurer.Measure(text).Width <= static_cast<float>(width); };
  const auto cut_at = [line](size_t length) {
    if (length > 0 && IS_HIGH_SURROGATE(line[length - 1])) --length;
    return std::wstring(line.substr(0, length)) + L"...";
  };
  if (line.empty() || fits(line) || !fits(cut_at(0))) return std::wstring(line);

  const auto lengths = std::views::iota(size_t{1}, line.size());
  const auto too_long = std::ranges::partition_point(lengths, [&](size_t length) { return fits(cut_at(length)); });
  return cut_at(static_cast<size_t>(too_long - lengths.begin()));
}

}  // namespace

void ApplyTextStyle(UINT style, bool line_limit, Gdiplus::StringFormat& format) {
  if (style & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);

  int flags = 0;
  if (style & DT_NOCLIP) flags |= Gdiplus::StringFormatFlagsNoClip;
  if (style & DT_SINGLELINE) flags |= Gdiplus::StringFormatFlagsNoWrap;
  if (line_limit) flags |= Gdiplus::StringFormatFlagsLineLimit;
  format.SetFormatFlags(flags);

  format.SetAlignment(ToAlignment(style & DT_CENTER, style & DT_RIGHT));
  format.SetLineAlignment(ToAlignment(style & DT_VCENTER, style & DT_BOTTOM));
}

void SetTextSmoothing(Gdiplus::Graphics& graphics) {
  // Never the system's choice: ClearType leaves dark fringes on transparent pixels.
  graphics.SetTextRenderingHint(TextAntiAlias ? Gdiplus::TextRenderingHintAntiAlias
                                              : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
}

Gdiplus::RectF TextMeasurer::Measure(std::wstring_view text, Gdiplus::SizeF limit) const {
  Gdiplus::RectF box;
  graphics.MeasureString(text.data(), static_cast<int>(text.size()), &font,
                         Gdiplus::RectF(0, 0, limit.Width, limit.Height), &format, &box);
  return box;
}

int TextMeasurer::MeasureSpaceWidth() const {
  // On its own a blank measures nothing.
  return std::max(static_cast<int>(Measure(L"a a").Width - Measure(L"aa").Width), 1);
}

std::wstring TextMeasurer::ShortenLines(std::wstring_view text, int width) const {
  std::wstring shortened;
  for (size_t end; (end = text.find(L'\n')) != text.npos; text.remove_prefix(end + 1)) {
    shortened += ShortenLine(*this, text.substr(0, end), width) + L'\n';
  }
  return shortened + ShortenLine(*this, text, width);
}

}  // namespace ui
