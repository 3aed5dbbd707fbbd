// RichEdit: its attributes, its text, and what the text services report.
#include "ui/controls/rich_edit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/string_util.h"
#include "ui/controls/edit/txt_win_host.h"
#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/core/timer_manager.h"
#include "ui/core/window.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/language_table.h"

namespace ui {
namespace {

// The Windows number for UTF-16, in which wchar_t text is kept.
constexpr UINT kUtf16CodePage = 1200;
// The caret flips at each tick, so a full cycle of on and off takes one second.
constexpr unsigned kCaretBlinkMs = 500;

// The window hears these as WM_NOTIFY, as it would from a native control.
constexpr DWORD kForwardedNotifications[] = {EN_MSGFILTER,   EN_SELCHANGE,       EN_DROPFILES,
                                             EN_PROTECTED,   EN_STOPNOUNDO,      EN_SAVECLIPBOARD,
                                             EN_OLEOPFAILED, EN_OBJECTPOSITIONS, EN_DRAGDROPDONE};

constexpr Keyword<DWORD> kStyleSwitches[] = {{L"autovscroll", ES_AUTOVSCROLL}, {L"autohscroll", ES_AUTOHSCROLL},
                                             {L"multiline", ES_MULTILINE},     {L"readonly", ES_READONLY},
                                             {L"password", ES_PASSWORD},       {L"number", ES_NUMBER}};
// ES_LEFT is zero. "left" therefore works by the clearing of the other two bits in ApplyAlign.
constexpr Keyword<DWORD> kHorizontalWords[] = {{L"left", ES_LEFT}, {L"hcenter", ES_CENTER}, {L"right", ES_RIGHT}};
constexpr Keyword<VerAlign> kVerticalWords[] = {
    {L"top", VerAlign::kTop}, {L"vcenter", VerAlign::kCenter}, {L"bottom", VerAlign::kBottom}};

}  // namespace

// Members are initialised in the order of their declaration, so currentTextColor_ must be declared
// before the two colours copied from it.
RichEdit::RichEdit()
    : currentTextColor_(GlobalManager::GetDefaultTextColor()),
      normalTextColor_(currentTextColor_),
      disabledTextColor_(currentTextColor_) {}

RichEdit::~RichEdit() {
  // The host was created with a reference to this control and must not use it any more.
  if (host_) host_->ForgetOwner();
}

void RichEdit::DoInit() {
  // Only the first call does anything. Until then there is no host, and setters such as SetRich
  // and SetFont merely store their values.
  if (std::exchange(initialised_, true)) return;
  host_ = CTxtWinHost::Create(*this);
  for (ScrollBar* bar : {GetVerticalScrollBar(), GetHorizontalScrollBar()}) {
    if (bar) bar->SetScrollRange(0);
  }
  // The attribute only stores the number, and this is where it reaches the host. A negative one
  // leaves the host's own spacing.
  if (host_ && lineSpacing_ >= 0) host_->SetLineSpacing(lineSpacing_);
}

void RichEdit::SetAttribute(std::wstring_view name, std::wstring_view value) {
  using Text = std::wstring_view;
  // Entries that name a field just store the value. Those that name a method or a lambda may also
  // pass it to the host, lay out or repaint.
  static constexpr Attribute<RichEdit> kAttributes[] = {
      {L"vscrollbar", [](RichEdit& edit, Text text) { edit.ApplyScrollBar(WS_VSCROLL, text); }},
      {L"hscrollbar", [](RichEdit& edit, Text text) { edit.ApplyScrollBar(WS_HSCROLL, text); }},
      {L"linespace", &RichEdit::lineSpacing_},
      {L"textpadding", &RichEdit::SetTextPadding},
      {L"align", &RichEdit::ApplyAlign},
      {L"normaltextcolor",
       [](RichEdit& edit, Text text) {
         // Both colours are kept, but only the one for the current state is applied at once.
         // SetEnabled brings in the other.
         edit.normalTextColor_ = SkipBlanks(text);
         if (edit.IsEnabled()) edit.ApplyStateTextColor();
       }},
      {L"disabledtextcolor",
       [](RichEdit& edit, Text text) {
         edit.disabledTextColor_ = SkipBlanks(text);
         if (!edit.IsEnabled()) edit.ApplyStateTextColor();
       }},
      {L"caretcolor", [](RichEdit& edit, Text text) { edit.caretColor_ = SkipBlanks(text); }},
      {L"promptcolor", [](RichEdit& edit, Text text) { edit.promptColor_ = SkipBlanks(text); }},
      {L"prompttext", &RichEdit::SetPromptText},
      {L"prompttextid", &RichEdit::SetPromptTextId},
      {L"focusedimage",
       [](RichEdit& edit, Text text) {
         edit.focusedImage_.SetImageString(text);
         edit.Invalidate();
       }},
      {L"font", &RichEdit::SetFont},
      {L"text", &RichEdit::SetText},
      {L"textid", [](RichEdit& edit, Text id) { edit.SetText(LanguageTable::GetInstance().GetString(id)); }},
      {L"wanttab", &RichEdit::wantTab_},
      {L"wantreturnmsg", &RichEdit::wantReturnMsg_},
      {L"returnmsgwantctrl", &RichEdit::returnMsgWantCtrl_},
      {L"rich", &RichEdit::SetRich},
  };
  if (const std::optional<DWORD> bits = FindKeyword(kStyleSwitches, name)) return ApplyStyleSwitch(*bits, value);
  // The scrolling box's attributes do not apply: the text services drive the bars.
  if (!ApplyAttribute(kAttributes, *this, name, value)) Box::SetAttribute(name, value);
}

void RichEdit::ApplyStyleSwitch(DWORD bits, std::wstring_view value) {
  // Any other word leaves the style as it is, rather than counting as false.
  if (value != L"true" && value != L"false") return;
  SetStyle(bits, ParseBool(value));
  // The bit alone cannot tell: ES_DISABLENOSCROLL has the same value.
  if (bits == ES_NUMBER) numberOnly_ = ParseBool(value);
}

void RichEdit::ApplyScrollBar(DWORD bar_style, std::wstring_view value) {
  SetStyle(bar_style, ParseBool(value));
  // Reads the style that the line above has just changed. The bit stays while either bar is
  // wanted, so switching off one of two bars does not clear it.
  SetStyle(ES_DISABLENOSCROLL, style_ & (WS_VSCROLL | WS_HSCROLL));
  EnableScrollBar(style_ & WS_VSCROLL, style_ & WS_HSCROLL);
}

void RichEdit::ApplyAlign(std::wstring_view value) {
  for (const auto& [word, bits] : kHorizontalWords) {
    // Both bits are cleared first, or "right" after "hcenter" would leave the two set together.
    // Words are searched for within the value, so "hcenter vcenter" sets both directions, and a
    // direction that is not mentioned keeps its setting.
    if (value.find(word) != value.npos) style_ = (style_ & ~(ES_CENTER | ES_RIGHT)) | bits;
  }
  for (const auto& [word, align] : kVerticalWords) {
    if (value.find(word) != value.npos) verticalAlign_ = align;
  }
  RelayoutSelf();
}

void RichEdit::SetRich(bool rich) {
  rich_ = rich;
  if (host_) host_->SetRich(rich);
}

void RichEdit::SetFont(std::wstring_view id) {
  fontId_ = id;
  // An id without a font leaves the host's font unchanged.
  if (const FontInfo* font = GlobalManager::GetFont(id); font && host_) host_->ApplyFont(font->GetHandle());
  RelayoutOrInvalidate();
}

void RichEdit::SetTextPadding(const Rect& padding) {
  // Stored already scaled, so readers of textPadding_ must not scale it again.
  textPadding_ = DpiManager::GetInstance().ScaleRect(padding);
  Arrange();
}

void RichEdit::SetTextColor(std::wstring_view color) {
  if (color == currentTextColor_) return;
  currentTextColor_ = color;
  if (host_) host_->SetTextColor(GlobalManager::GetTextColor(color));
  Invalidate();
}

void RichEdit::ApplyStateTextColor() { SetTextColor(IsEnabled() ? normalTextColor_ : disabledTextColor_); }

void RichEdit::SetEnabled(bool enabled) {
  if (enabled == IsEnabled()) return;
  // Must precede the next call, which picks the colour by IsEnabled.
  Control::SetEnabled(enabled);
  ApplyStateTextColor();
}

std::wstring RichEdit::GetPromptText() const {
  // A literal text wins over the id. The id is looked up at each call, so the prompt follows a
  // change in the language table.
  return promptText_.empty() ? LanguageTable::GetInstance().GetString(promptTextId_) : promptText_;
}

void RichEdit::SetPromptText(std::wstring_view text) {
  if (std::exchange(promptText_, text) != text) Invalidate();
}

void RichEdit::SetPromptTextId(std::wstring_view id) {
  if (std::exchange(promptTextId_, id) != id) Invalidate();
}

HRESULT RichEdit::TxSendMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) const {
  // Without a host `result` is left untouched, which is why Send starts from 0.
  return host_ ? host_->Send(message, wparam, lparam, result) : S_FALSE;
}

LRESULT RichEdit::Send(UINT message, WPARAM wparam, LPARAM lparam) const {
  LRESULT result = 0;
  TxSendMessage(message, wparam, lparam, &result);
  return result;
}

int RichEdit::GetTextLength() const {
  GETTEXTLENGTHEX request{GTL_DEFAULT, kUtf16CodePage};
  // The message reports failure as an error code, which is negative as an int. It counts as an
  // empty text here, so that callers can size a buffer from it.
  return std::max(static_cast<int>(Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request))), 0);
}

std::string RichEdit::GetText() const {
  // One more for the terminator. The request wants bytes: a text of 5 characters needs 6 places,
  // that is 12 bytes.
  std::wstring text(GetTextLength() + 1, L'\0');
  GETTEXTEX request{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, kUtf16CodePage, nullptr, nullptr};
  Send(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.data()));
  // c_str() makes the conversion stop at the terminator, so the unused rest of the buffer does not
  // end up in the result.
  return base::WideToUtf8(text.c_str());
}

void RichEdit::SetText(std::wstring_view text) {
  // A string view need not end in a null, but the message reads up to one.
  const std::wstring terminated(text);
  // Before DoInit there is no host and the message below goes nowhere, so the text is kept here.
  if (!initialised_) initialText_ = terminated;
  // Replacing the selection replaces the whole text once everything is selected.
  SelectAll();
  Send(EM_REPLACESEL, /*can undo*/ FALSE, reinterpret_cast<LPARAM>(terminated.c_str()));
}

void RichEdit::SetUTF8Text(std::string_view text) { SetText(base::Utf8ToWide(text)); }

void RichEdit::Select(LONG start, LONG end) {
  CHARRANGE range{start, end};
  Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

int RichEdit::GetSelectionLength() const {
  CHARRANGE range{};
  Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  // Without a host the range stays 0 to 0 and the length is 0.
  return std::max<int>(range.cpMax - range.cpMin, 0);
}

std::wstring RichEdit::GetSelectedText() const {
  // The message takes no size, and a line break may come as two characters.
  std::wstring text(2 * GetSelectionLength() + 1, L'\0');
  Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  // Built from the pointer so that the string ends at the terminator, not at the buffer's size.
  return text.c_str();
}

void RichEdit::OnTxNotify(DWORD code, void* data) {
  // Handled first because it needs neither data nor a window. The other codes need both.
  if (code == EN_CHANGE) {
    OnTextChange();
  } else if (!data || !GetWindow()) {
    return;
  } else if (code == EN_LINK) {
    ReportLink(data);
  } else if (std::ranges::count(kForwardedNotifications, code) != 0) {
    // The data of these notifications begins with an NMHDR. It is filled in place, so the window
    // receives the rest of the structure as the text services wrote it.
    const HWND hwnd = GetWindow()->GetHWND();
    const UINT_PTR id = ::GetWindowLongW(hwnd, GWL_ID);
    *static_cast<NMHDR*>(data) = {hwnd, id, code};
    ::SendMessageW(hwnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(data));
  }
}

// The window gets WM_NOTIFY with EN_LINK as wParam and the link's text, not a structure, as
// lParam. The text lives only until the call returns, so a handler must copy what it wants to
// keep.
void RichEdit::ReportLink(const void* data) {
  const auto& link = *static_cast<const ENLINK*>(data);
  // Links report other mouse messages as well; only the release of the left button counts as a
  // click.
  if (link.msg != WM_LBUTTONUP) return;
  // The link is selected so that GetSelectedText can read it, and it stays selected afterwards.
  Select(link.chrg.cpMin, link.chrg.cpMax);
  std::wstring text = GetSelectedText();
  std::printf("[Link]%s\n", base::WideToUtf8(text).c_str());
  // Whoever takes this for an ordinary notification reads a header's worth of it.
  text.append(sizeof(NMHDR) / sizeof(wchar_t), L'\0');
  ::SendMessageW(GetWindow()->GetHWND(), WM_NOTIFY, EN_LINK, reinterpret_cast<LPARAM>(text.c_str()));
}

bool RichEdit::OnTextChange() {
  RelayoutOrInvalidate();
  // Comes last, since a handler may destroy the control; no member is used after it.
  if (GetWindow()) RaiseEvent(EventType::TextChange);
  return true;
}

void RichEdit::ShowCaret(bool show) {
  caretVisible_ = show;
  // Ends the previous blinking first, so repeated calls with true leave one timer, not several
  // that flip the caret against each other. The new timer's flag must be fetched after this.
  caretBlinkFlag_.Cancel();
  Invalidate();
  if (!show) return;
  const auto blink = [this] { BlinkCaret(); };
  // The callback holds a plain `this`. The flag that ends the timer is a member, so it goes when
  // the control does.
  TimerManager::GetInstance().AddCancelableTimer(caretBlinkFlag_.GetWeakFlag(), blink, kCaretBlinkMs,
                                                 TimerManager::kRepeatForever);
}

void RichEdit::BlinkCaret() {
  caretVisible_ = !caretVisible_;
  Invalidate();
}

void RichEdit::SetTimer(UINT id, UINT milliseconds) {
  // Setting an id again replaces its timer instead of adding a second one.
  KillTimer(id);
  // The text services expect their timers as WM_TIMER with the id they chose, so each tick is
  // passed to them in that form.
  const auto tick = [this, id] { Send(WM_TIMER, id); };
  TimerManager::GetInstance().AddCancelableTimer(timers_[id].GetWeakFlag(), tick, milliseconds,
                                                 TimerManager::kRepeatForever);
}

}  // namespace ui
