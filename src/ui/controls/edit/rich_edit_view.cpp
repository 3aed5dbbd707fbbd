// RichEdit: its size, its scroll bars, and painting.
#include <algorithm>

#include "ui/controls/edit/txt_win_host.h"
#include "ui/controls/rich_edit.h"
#include "ui/core/global_manager.h"
#include "ui/render/render_context.h"

namespace ui {
namespace {

constexpr Color kDefaultCaretColor = 0xFF000000;
// Wide enough for no line to be broken.
constexpr int kUnlimitedWidth = 32767;

// The position has only the high word of the WPARAM, 16 bits. 70000 is sent as 65535; uncapped it
// would wrap round to 4464.
WPARAM ThumbAt(int position) { return MAKEWPARAM(SB_THUMBPOSITION, std::min(position, int{MAXWORD})); }

}  // namespace

// Only the automatic sides are replaced by the measured text plus the frame. For a stretched width
// with 300 available and a frame 10 wide, the text is broken at 290; the height follows from that,
// while the width is returned as kStretch for the parent to resolve.
Size RichEdit::EstimateSize(Size available) {
  Size size = GetFixedSize();
  if (!IsAutoSized() || !host_) return size;
  const Size frame = Rect{}.Inflated(GetLayout()->GetPadding()).Inflated(textPadding_).GetSize();
  const int width = size.cx == kAuto ? kUnlimitedWidth : size.cx == kStretch ? available.cx : size.cx;
  const Size text = host_->MeasureText(std::max(width - frame.cx, 1));
  if (size.cx == kAuto) size.cx = text.cx + frame.cx;
  if (size.cy == kAuto) size.cy = text.cy + frame.cy;
  return size;
}

void RichEdit::SetPos(Rect rect) {
  // Moving a control can run handlers that destroy this one, so the token is tested after the base
  // call and again before each child.
  const LifeToken alive = GetWeakFlag();
  Control::SetPos(rect);
  if (alive.expired()) return;
  const Rect content = ExcludeScrollBars(GetContentRect());
  if (host_) {
    // Read before SetClientRect, because the new layout of the text can take the bar's range away.
    // A bar that was there and has just vanished, or one already held in place, needs the decision
    // below.
    const bool had_bar = HasRange(GetVerticalScrollBar());
    host_->SetClientRect(content.Deflated(textPadding_));
    if (had_bar && (vScrollFixing_ || !HasRange(GetVerticalScrollBar()))) KeepOrDropVerticalBar();
  }
  PlaceScrollBars(content);

  for (int i = 0; !alive.expired() && i < GetCount(); ++i) {
    Control* const child = GetItemAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      Layout::SetFloatPos(child, GetPos());
    } else {
      child->SetPos(content);
    }
  }
}

// Measures the text at the width it would have if the bar's strip were given back: an area of 183
// and a bar of 17 are measured at 200. Needs host_; without a bar the answer is true.
bool RichEdit::FitsWithoutVerticalBar() const {
  const Rect& area = host_->GetClientRect();
  const ScrollBar* const bar = GetVerticalScrollBar();
  return !bar || host_->MeasureText(area.Width() + bar->GetFixedWidth()).cy <= area.Height();
}

// A bar's coming and going changes where the lines break. Deciding by the text without the bar keeps the two layouts
// from taking turns.
void RichEdit::KeepOrDropVerticalBar() {
  const bool overflows = !FitsWithoutVerticalBar();
  // A bar that is kept for the first time starts at the top. One that was already kept holds its
  // position, so a mere resize does not scroll the text.
  if (overflows && !vScrollFixing_) GetVerticalScrollBar()->SetScrollPos(0);
  if (!overflows && vScrollFixing_) GetVerticalScrollBar()->SetScrollRange(0);
  vScrollFixing_ = overflows;
}

// The bars lie just outside the content, to its right and below it, in the strips that
// ExcludeScrollBars took off.
void RichEdit::PlaceScrollBars(const Rect& content) {
  if (ScrollBar* bar = GetVerticalScrollBar(); HasRange(bar)) {
    bar->SetPos({content.right, content.top, content.right + bar->GetFixedWidth(), content.bottom});
  }
  if (ScrollBar* bar = GetHorizontalScrollBar(); HasRange(bar)) {
    bar->SetPos({content.left, content.bottom, content.right, content.bottom + bar->GetFixedHeight()});
  }
}

void RichEdit::SetScrollPos(Point position) {
  const Point old_position = GetScrollPos();
  ScrollBar* const vertical = GetVerticalScrollBar();
  if (vertical) vertical->SetScrollPos(position.y);
  if (ScrollBar* horizontal = GetHorizontalScrollBar()) horizontal->SetScrollPos(position.x);
  // The bars may have limited the request, so the position is read back. The text services hear
  // only of an axis that really moved.
  position = GetScrollPos();

  if (position.y != old_position.y) {
    Send(WM_VSCROLL, ThumbAt(position.y));
    // Plain text snaps back to a whole line, which would undo every small step down.
    if (!rich_ && position.y > old_position.y && GetScrollPos().y < position.y) vertical->SetScrollPos(position.y);
  }
  if (position.x != old_position.x) Send(WM_HSCROLL, ThumbAt(position.x));
}

void RichEdit::Paint(IRenderContext& context, const Rect& dirty) {
  if (!dirty.Intersects(itemRect_)) return;
  Control::Paint(context, dirty);
  if (!host_) return;
  host_->Draw(context, dirty);
  // The text may have become shorter since the last layout. Arranging again lets SetPos drop the
  // bar; if its range is already gone, the flag is cleared here, so that the next paint does not
  // arrange once more.
  if (vScrollFixing_ && FitsWithoutVerticalBar()) {
    vScrollFixing_ = HasRange(GetVerticalScrollBar());
    Arrange();
  }
}

void RichEdit::PaintStateImages(IRenderContext& context) {
  // A read-only field gets neither state images nor a prompt.
  if (IsReadOnly()) return;
  if (IsFocused() && IsEnabled()) {
    DrawImage(context, focusedImage_);
  } else {
    Control::PaintStateImages(context);
  }
  PaintPrompt(context);
}

void RichEdit::PaintPrompt(IRenderContext& context) {
  if (!host_ || promptColor_.empty() || GetTextLength() != 0) return;
  context.DrawText(host_->GetTextRect(), GetPromptText(), GlobalManager::GetTextColor(promptColor_), fontId_, DT_NOCLIP,
                   kOpaque, /*line_limit=*/false);
}

void RichEdit::PaintCaret(IRenderContext& context) {
  if (!host_ || !caretVisible_ || imeComposing_ || !IsEnabled()) return;
  // At least one pixel wide, so a caret whose size was never set to more still shows.
  const Rect caret = Rect::FromSize({std::max(caretSize_.cx, 1), caretSize_.cy}, host_->GetOrigin() + caretPos_);
  // It scrolls out of view with its line, and may stand just behind the last column.
  const Rect view = host_->GetClientRect().Inflated({0, 0, caret.Width(), 0});
  const Color color = caretColor_.empty() ? kDefaultCaretColor : GlobalManager::GetTextColor(caretColor_);
  context.DrawColor(caret.Intersection(view), color, kOpaque);
}

// The caret is painted first, so children lie over it, and the scroll bars come last, over
// everything. Floating children are not clipped to the content, since SetPos places them by the
// whole control instead.
void RichEdit::PaintChildren(IRenderContext& context, const Rect& dirty) {
  if (!dirty.Intersects(itemRect_)) return;
  PaintCaret(context);
  const Rect content = ExcludeScrollBars(GetContentRect());
  for (const auto& child : GetItems()) {
    if (!child->IsVisible()) continue;
    const AutoClip clip(context, content, /*clip=*/!child->IsFloat());
    child->PaintWithAlpha(context, dirty);
  }
  PaintScrollBars(context, dirty);
}

void RichEdit::ClearImages() {
  ScrollableBox::ClearImages();
  focusedImage_.ClearCache();
}

}  // namespace ui
