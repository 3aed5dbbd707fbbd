// CTxtWinHost: its answers to the text services.
#include <algorithm>
#include <utility>

#include "ui/controls/edit/txt_win_host.h"
#include "ui/controls/rich_edit.h"
#include "ui/core/window.h"

namespace ui {
namespace {

constexpr int kHimetricPerInch = 2540;
constexpr wchar_t kPasswordMask = L'*';

}  // namespace

Window* CTxtWinHost::GetWindow() const { return owner_ ? owner_->GetWindow() : nullptr; }

HDC CTxtWinHost::TxGetDC() {
  if (const Window* window = GetWindow(); window && window->GetPaintDC()) return window->GetPaintDC();
  if (!windowlessDC_) windowlessDC_.reset(::CreateCompatibleDC(nullptr));
  return windowlessDC_.get();
}

int CTxtWinHost::GetPixelsPerInch(int axis) {
  const int pixels = ::GetDeviceCaps(TxGetDC(), axis);
  return pixels != 0 ? pixels : USER_DEFAULT_SCREEN_DPI;
}

// What the text services report while they measure is about a width that the text is not shown at.
ScrollBar* CTxtWinHost::GetScrollBar(int bar) const {
  if (!owner_ || measuring_) return nullptr;
  return bar == SB_VERT ? owner_->GetVerticalScrollBar() : bar == SB_HORZ ? owner_->GetHorizontalScrollBar() : nullptr;
}

void CTxtWinHost::SetScrollRange(int bar, int range) {
  ScrollBar* const scroll_bar = GetScrollBar(bar);
  if (!scroll_bar) return;
  const bool was_needed = scroll_bar->GetScrollRange() != 0;
  scroll_bar->SetScrollRange(range);
  // The text area gives way to the bar, or takes its room back.
  if (owner_ && was_needed != (range > 0)) owner_->RelayoutSelf();
}

BOOL CTxtWinHost::TxEnableScrollBar(INT bars, INT arrows) {
  for (const int bar : {SB_VERT, SB_HORZ}) {
    if (arrows == ESB_DISABLE_BOTH && (bars == bar || bars == SB_BOTH)) SetScrollRange(bar, 0);
  }
  return TRUE;
}

BOOL CTxtWinHost::TxSetScrollRange(INT bar, LONG minimum, INT maximum, BOOL /*redraw*/) {
  const int page = bar == SB_VERT ? clientRect_.Height() : clientRect_.Width();
  SetScrollRange(bar, std::max<int>(maximum - minimum - page, 0));
  return TRUE;
}

BOOL CTxtWinHost::TxSetScrollPos(INT bar, INT position, BOOL /*redraw*/) {
  if (ScrollBar* scroll_bar = GetScrollBar(bar)) scroll_bar->SetScrollPos(position);
  return TRUE;
}

// The whole control, since the prompt, the scroll bars and a cached picture depend on the text too.
void CTxtWinHost::TxInvalidateRect(LPCRECT /*rect*/, BOOL /*erase*/) {
  if (owner_ && !repaintMuted_) owner_->Invalidate();
}

// The window's pixels cannot be moved: the text lies on a background that stays.
void CTxtWinHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) { TxInvalidateRect(nullptr, FALSE); }

BOOL CTxtWinHost::TxCreateCaret(HBITMAP /*bitmap*/, INT width, INT height) {
  if (owner_) owner_->caretSize_ = {width, height};
  return TRUE;
}

BOOL CTxtWinHost::TxSetCaretPos(INT x, INT y) {
  const Point position{x, y};
  if (owner_ && !measuring_ && std::exchange(owner_->caretPos_, position) != position) caretMoved_ = true;
  return TRUE;
}

BOOL CTxtWinHost::TxSetTimer(UINT id, UINT timeout) {
  if (owner_) owner_->SetTimer(id, timeout);
  return TRUE;
}

void CTxtWinHost::TxKillTimer(UINT id) {
  if (owner_) owner_->KillTimer(id);
}

void CTxtWinHost::TxSetCapture(BOOL capture) {
  if (Window* window = GetWindow()) capture ? window->SetCapture() : window->ReleaseCapture();
}

void CTxtWinHost::TxSetFocus() {
  if (owner_) owner_->SetFocus();
}

BOOL CTxtWinHost::TxScreenToClient(LPPOINT point) {
  POINT origin{};
  if (!TxClientToScreen(&origin)) return FALSE;
  *point = ToNative(FromNative(*point) - FromNative(origin));
  return TRUE;
}

BOOL CTxtWinHost::TxClientToScreen(LPPOINT point) {
  if (!GetWindow()) return FALSE;
  *point = ToNative(FromNative(*point) + GetOrigin() - owner_->GetScrollOffset());
  return ::ClientToScreen(GetWindow()->GetHWND(), point);
}

HRESULT CTxtWinHost::TxGetCharFormat(const CHARFORMATW** format) {
  return Answer<const CHARFORMATW*>(format, &charFormat_);
}

HRESULT CTxtWinHost::TxGetParaFormat(const PARAFORMAT** format) {
  return Answer<const PARAFORMAT*>(format, &paraFormat_);
}

HRESULT CTxtWinHost::TxGetScrollBars(DWORD* bars) {
  return Answer<DWORD>(bars, style_ & (WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_DISABLENOSCROLL));
}

HRESULT CTxtWinHost::TxGetPasswordChar(wchar_t* character) {
  return Answer(character, style_ & ES_PASSWORD ? kPasswordMask : L'\0');
}

HRESULT CTxtWinHost::TxGetExtent(LPSIZEL extent) {
  return Answer(extent, SIZEL{::MulDiv(clientRect_.Width(), kHimetricPerInch, GetPixelsPerInch(LOGPIXELSX)),
                              ::MulDiv(clientRect_.Height(), kHimetricPerInch, GetPixelsPerInch(LOGPIXELSY))});
}

HRESULT CTxtWinHost::TxGetPropertyBits(DWORD mask, DWORD* bits) {
  DWORD all = rich_ ? TXTBIT_RICHTEXT : 0;
  if (style_ & ES_MULTILINE) all |= TXTBIT_MULTILINE;
  if (style_ & ES_READONLY) all |= TXTBIT_READONLY;
  if (style_ & ES_PASSWORD) all |= TXTBIT_USEPASSWORD;
  if (!(style_ & ES_NOHIDESEL)) all |= TXTBIT_HIDESELECTION;
  if (style_ & ES_MULTILINE && !(style_ & (ES_AUTOHSCROLL | WS_HSCROLL))) all |= TXTBIT_WORDWRAP;
  return Answer(bits, all & mask);
}

HRESULT CTxtWinHost::TxNotify(DWORD code, void* data) {
  if (code == EN_CHANGE) {
    textChanged_ = true;
    return S_OK;
  }
  if (code == EN_REQUESTRESIZE && data) {
    const RECT& wanted = static_cast<const REQRESIZE*>(data)->rc;
    clientRect_ = Rect::FromSize({wanted.right, wanted.bottom}, GetTextRect().TopLeft());
    alignOffset_ = 0;
  }
  if (owner_) owner_->OnTxNotify(code, data);
  return S_OK;
}

}  // namespace ui
