// CTxtWinHost: starting the text services, and the calls into them.
#include "ui/controls/edit/txt_win_host.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ui/controls/edit/gdi_overlay.h"
#include "ui/controls/rich_edit.h"
#include "ui/core/global_manager.h"

namespace ui {
namespace {

// No import library has these two.
constexpr IID kTextServicesId{0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
constexpr IID kTextHostId{0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

constexpr int kTwipsPerInch = 1440;
constexpr LONG kTabStop = kTwipsPerInch / 2;
constexpr BYTE kExactLineSpacing = 4;
// Exactly the fields that ReadFont fills. The colour is left out, so a change of font does not
// touch it.
constexpr DWORD kFontMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;

// Swaps red and blue and drops the alpha: 0xFF112233 becomes 0x00332211.
constexpr COLORREF ToColorRef(Color color) { return RGB(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF); }

// Never freed. By its full path, because an elevated program must not pick up a file of that name beside it.
HMODULE LoadSystemLibrary(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  // When the buffer is too small, the call returns the size it needs instead of failing with 0, so
  // both ends are checked.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return ::LoadLibraryExW((std::wstring(folder) + L'\\' + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

// Returns null when the library, its entry point or the initial text fails. The reference is held
// before Init, because Init hands the host to the text services.
base::ComPtr<CTxtWinHost> CTxtWinHost::Create(RichEdit& owner, const wchar_t* library) {
  base::ComPtr<CTxtWinHost> host(std::make_unique<CTxtWinHost>(owner).release());
  if (!host->Init(library)) host.Reset();
  return host;
}

CTxtWinHost::CTxtWinHost(RichEdit& owner) : owner_(&owner), style_(owner.style_), rich_(owner.rich_) {
  // The formats are complete before Init runs, since the text services may ask for them as soon as
  // they are created.
  BuildDefaultCharFormat();
  paraFormat_.cbSize = sizeof(paraFormat_);
  paraFormat_.dwMask = PFM_ALL;
  paraFormat_.wAlignment = style_ & ES_CENTER ? PFA_CENTER : style_ & ES_RIGHT ? PFA_RIGHT : PFA_LEFT;
  paraFormat_.cTabCount = 1;
  paraFormat_.rgxTabs[0] = kTabStop;
}

CTxtWinHost::~CTxtWinHost() {
  // Cleared first, so that calls back into the host during the shutdown find no owner to reach.
  owner_ = nullptr;
  if (textServices_) textServices_->OnTxInPlaceDeactivate();
  // They may call back once more.
  textServices_.Reset();
}

bool CTxtWinHost::Init(const wchar_t* library) {
  const auto create = base::GetFunction<PCreateTextServices>(LoadSystemLibrary(library), "CreateTextServices");
  base::ComPtr<IUnknown> object;
  if (!create || FAILED(create(nullptr, this, object.GetAddressOf())) ||
      FAILED(object->QueryInterface(kTextServicesId, reinterpret_cast<void**>(textServices_.GetAddressOf())))) {
    return false;
  }
  // Neither fonts nor keyboards switch by themselves.
  Send(EM_SETLANGOPTIONS, 0, 0);
  // Set before the event mask, and with textChanged_ cleared after it, so the initial text is not
  // reported as a change.
  if (!owner_->initialText_.empty() && FAILED(textServices_->TxSetText(owner_->initialText_.c_str()))) return false;
  textServices_->OnTxPropertyBitsChange(TXTBIT_BACKSTYLECHANGE, 0);
  textChanged_ = false;
  Send(EM_SETEVENTMASK, 0, ENM_CHANGE);
  Activate();
  return true;
}

HRESULT CTxtWinHost::QueryInterface(REFIID id, void** object) {
  *object = nullptr;
  if (id != __uuidof(IUnknown) && id != kTextHostId) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<ITextHost*>(this);
  return S_OK;
}

ULONG CTxtWinHost::Release() {
  // The count stays at 1 while the destructor runs. An AddRef and Release made by the text
  // services in that time go to 2 and back, and do not delete the host a second time.
  if (refCount_ > 1) return --refCount_;
  const std::unique_ptr<CTxtWinHost> last_reference(this);
  return 0;
}

// Calls may nest, and only the outermost one reports a change. If a message sent at depth 1 leads
// to another at depth 2, the inner call leaves textChanged_ set and the outer one raises a single
// EN_CHANGE. The extra reference keeps the host alive should a handler drop it.
HRESULT CTxtWinHost::Send(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const base::ComPtr<CTxtWinHost> keep_alive(this);
  LRESULT ignored = 0;
  ++callDepth_;
  const HRESULT status = textServices_->TxSendMessage(message, wparam, lparam, result ? result : &ignored);
  // Still at depth 1, so whatever FinishCall sends runs at depth 2 and does not start FinishCall
  // again.
  if (callDepth_ == 1) FinishCall();
  // The depth is 0 and the flag is cleared before the owner hears of it, so a handler that changes
  // the text starts a fresh outermost call with its own notice.
  if (--callDepth_ == 0 && std::exchange(textChanged_, false) && owner_) owner_->OnTxNotify(EN_CHANGE, nullptr);
  return status;
}

void CTxtWinHost::FinishCall() {
  if (textChanged_) AlignText();
  if (!owner_) return;
  // A selection may begin without the caret being moved.
  const bool wanted = owner_->IsFocused() && owner_->GetSelectionLength() == 0;
  // Taken on a line of its own: inside the condition below, short-circuiting could leave the flag
  // set for a later call.
  const bool moved = std::exchange(caretMoved_, false);
  if (std::exchange(caretWanted_, wanted) != wanted || moved) owner_->ShowCaret(wanted);
}

void CTxtWinHost::Activate() { inPlaceActive_ = SUCCEEDED(textServices_->OnTxInPlaceActivate(nullptr)); }

void CTxtWinHost::Draw(IRenderContext& context, const Rect& dirty) {
  if (!dirty.Intersects(clientRect_)) return;
  const Rect text = ToLocal(GetTextRect());
  const RECTL bounds{text.left, text.top, text.right, text.bottom};
  const Rect area = dirty.Intersection(clientRect_);
  // The callback runs twice, on black and on white, so it must draw the same both times. The
  // bounds cover the whole text, while the update rectangle limits the work to the dirty part;
  // both are relative to the origin.
  DrawGdiOverlay(context, GetOrigin(), area, [&](HDC dc) {
    RECT update = ToNative(ToLocal(area));
    textServices_->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr, &update, nullptr, 0,
                          TXTVIEW_ACTIVE);
  });
}

bool CTxtWinHost::ShowCursorAt(Point point) {
  // False leaves the choice of cursor to the caller.
  if (!clientRect_.Contains(point)) return false;
  point = point - GetOrigin();
  const RECT client = ToNative(ToLocal(clientRect_));
  textServices_->OnTxSetCursor(DVASPECT_CONTENT, -1, nullptr, nullptr, TxGetDC(), nullptr,
                               inPlaceActive_ ? nullptr : &client, point.x, point.y);
  return true;
}

Size CTxtWinHost::MeasureText(int width) {
  const SIZEL no_zoom{-1, -1};
  // Goes in as the width to break at and comes back as the extent of the text.
  SIZE size{width, 0};
  // Painting measures too, so a repaint asked for here would ask for the next one, without end.
  repaintMuted_ = true;
  measuring_ = true;
  textServices_->TxGetNaturalSize(DVASPECT_CONTENT, TxGetDC(), nullptr, nullptr, TXTNS_FITTOCONTENT, &no_zoom, &size.cx,
                                  &size.cy);
  measuring_ = false;
  // Measuring may have left the lines broken at that width.
  textServices_->OnTxPropertyBitsChange(TXTBIT_CLIENTRECTCHANGE, TXTBIT_CLIENTRECTCHANGE);
  // Unmuted only after the notice above, which may ask for a repaint itself.
  repaintMuted_ = false;
  return FromNative(size);
}

void CTxtWinHost::SetClientRect(const Rect& rect) {
  clientRect_ = rect;
  constexpr DWORD kChanged = TXTBIT_VIEWINSETCHANGE | TXTBIT_CLIENTRECTCHANGE;
  textServices_->OnTxPropertyBitsChange(kChanged, kChanged);
  // A new height changes the room that is left around the text, so the offset has to be worked out
  // again.
  AlignText();
}

// Splits the free height: in an area of 100, text of 40 is shifted by 30 when centred and by 60 at
// the bottom, and text of 120 by 0. Text at the top needs no measuring.
void CTxtWinHost::AlignText() {
  if (!owner_ || clientRect_.IsEmpty()) return;
  const VerAlign align = owner_->verticalAlign_;
  int offset = 0;
  if (align != VerAlign::kTop) {
    // Text that overflows starts at the top, where it can be scrolled.
    const int room = std::max(clientRect_.Height() - MeasureText(clientRect_.Width()).cy, 0);
    offset = align == VerAlign::kCenter ? room / 2 : room;
  }
  // An unchanged offset ends here, which spares the text services a new layout and the owner a
  // repaint.
  if (std::exchange(alignOffset_, offset) == offset) return;
  textServices_->OnTxPropertyBitsChange(TXTBIT_CLIENTRECTCHANGE, TXTBIT_CLIENTRECTCHANGE);
  owner_->Invalidate();
}

void CTxtWinHost::BuildDefaultCharFormat() {
  charFormat_.cbSize = sizeof(charFormat_);
  charFormat_.dwMask = kFontMask | CFM_COLOR | CFM_OFFSET;
  charFormat_.crTextColor = ToColorRef(GlobalManager::GetTextColor(owner_->currentTextColor_));
  if (const FontInfo* font = GlobalManager::GetFont(owner_->fontId_)) ReadFont(font->GetHandle());
}

void CTxtWinHost::ReadFont(HFONT font) {
  LOGFONTW description{};
  ::GetObjectW(font, sizeof(description), &description);
  // A negative lfHeight is the character height in pixels, and the negative factor makes it
  // positive: -16 at 96 DPI gives 240 twips, or 12 points.
  charFormat_.yHeight = ::MulDiv(description.lfHeight, -kTwipsPerInch, GetPixelsPerInch(LOGPIXELSY));
  // Assigned as a whole, so bold, italic or underline from the previous font does not linger.
  charFormat_.dwEffects = (description.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (description.lfItalic ? CFE_ITALIC : 0) |
                          (description.lfUnderline ? CFE_UNDERLINE : 0);
  charFormat_.bCharSet = description.lfCharSet;
  charFormat_.bPitchAndFamily = description.lfPitchAndFamily;
  std::ranges::copy(description.lfFaceName, charFormat_.szFaceName);
}

void CTxtWinHost::ApplyFont(HFONT font) {
  if (!font) return;
  ReadFont(font);
  PublishCharFormat(kFontMask);
  // Another font changes the height of the text, and with it the offset. SetTextColor needs no
  // such step.
  AlignText();
}

void CTxtWinHost::SetTextColor(Color color) {
  charFormat_.crTextColor = ToColorRef(color);
  PublishCharFormat(CFM_COLOR);
}

// Callers update charFormat_ first, because the notice makes the text services fetch it from the
// host.
void CTxtWinHost::PublishCharFormat(DWORD changed) {
  textServices_->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
  // Not every version of the text services fetches the new format on that notice.
  CHARFORMAT2W format = charFormat_;
  format.dwMask = changed;
  LRESULT ignored = 0;
  // Goes straight to the text services, past Send, so no EN_CHANGE reaches the owner for it.
  textServices_->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format), &ignored);
  // A new look is no new text.
  textChanged_ = false;
}

void CTxtWinHost::SetRich(bool rich) {
  // Stored before the notice, so a text service that asks the host in return gets the new value.
  rich_ = rich;
  textServices_->OnTxPropertyBitsChange(TXTBIT_RICHTEXT, rich ? TXTBIT_RICHTEXT : 0);
}

// The spacing is in twips: 360 means 24 pixels at 96 DPI.
void CTxtWinHost::SetLineSpacing(int spacing) {
  PARAFORMAT2 format = paraFormat_;
  format.dwMask = PFM_LINESPACING;
  format.bLineSpacingRule = kExactLineSpacing;
  format.dyLineSpacing = spacing;
  LRESULT accepted = FALSE;
  textServices_->TxSendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format), &accepted);
  textChanged_ = false;
  // A refused spacing is not remembered. An accepted one is stored with the earlier mask added
  // back, since the message carried the spacing bit alone and paraFormat_ must go on describing
  // the whole paragraph.
  if (!accepted) return;
  format.dwMask |= paraFormat_.dwMask;
  paraFormat_ = format;
}

}  // namespace ui
