// Tells GDI+ how to lay out, smooth and measure the text of controls.
#include "ui/render/text_format.h"

#include <algorithm>

#include "ui/render/render_context.h"

namespace ui {
namespace {

Gdiplus::StringAlignment ToAlignment(bool centered, bool at_far_side) {
  if (centered) return Gdiplus::StringAlignmentCenter;
  return at_far_side ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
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

}  // namespace ui
