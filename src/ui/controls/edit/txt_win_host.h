// CTxtWinHost: what the windowless text services of Windows know of a rich edit and its window.
#pragma once

#include <windows.h>

#include <imm.h>
#include <ole2.h>
#include <richedit.h>
#include <textserv.h>

#include "base/com_ptr.h"
#include "base/scoped_handle.h"
#include "ui/resources/geometry.h"

namespace ui {

class IRenderContext;
class RichEdit;
class ScrollBar;
class Window;

// The text services call back in the middle of their work, when they cannot be entered again. So the host answers from
// what it has stored, and measures, lays out and reports a changed text only after they have returned.
// Their coordinates start at the text area's corner, because they clip a selection without regard to the origin of the
// device context. The answers are in txt_win_host_callbacks.cpp.
class CTxtWinHost final : public ITextHost {
 public:
  static constexpr wchar_t kLibrary[] = L"msftedit.dll";

  // Starts the text services with the owner's style, font and initial text. Null when that fails.
  static base::ComPtr<CTxtWinHost> Create(RichEdit& owner, const wchar_t* library = kLibrary);
  // A handler may destroy the owner during Send, which the host outlives.
  void ForgetOwner() { owner_ = nullptr; }

  // May destroy the owner.
  HRESULT Send(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result = nullptr);
  void Activate();
  void Draw(IRenderContext& context, const Rect& dirty);
  // False for a point outside the text area.
  bool ShowCursorAt(Point point);
  // The size that the text takes when its lines may be `width` long.
  Size MeasureText(int width);

  // The text area, in window coordinates.
  const Rect& GetClientRect() const { return clientRect_; }
  void SetClientRect(const Rect& rect);
  // The text area, moved down by the owner's vertical alignment.
  Rect GetTextRect() const { return clientRect_.Translated({0, alignOffset_}); }
  // Where the text services' (0, 0) lies in the window.
  Point GetOrigin() const { return clientRect_.TopLeft(); }

  // Nothing happens for null.
  void ApplyFont(HFONT font);
  void SetTextColor(Color color);
  void SetRich(bool rich);
  // In twips.
  void SetLineSpacing(int spacing);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refCount_; }
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextHost
  HDC TxGetDC() override;
  INT TxReleaseDC(HDC) override { return 1; }
  BOOL TxShowScrollBar(INT, BOOL) override { return TRUE; }
  BOOL TxEnableScrollBar(INT bars, INT arrows) override;
  BOOL TxSetScrollRange(INT bar, LONG minimum, INT maximum, BOOL redraw) override;
  BOOL TxSetScrollPos(INT bar, INT position, BOOL redraw) override;
  void TxInvalidateRect(LPCRECT rect, BOOL erase) override;
  void TxViewChange(BOOL) override {}
  BOOL TxCreateCaret(HBITMAP bitmap, INT width, INT height) override;
  BOOL TxShowCaret(BOOL) override { return TRUE; }
  BOOL TxSetCaretPos(INT x, INT y) override;
  BOOL TxSetTimer(UINT id, UINT timeout) override;
  void TxKillTimer(UINT id) override;
  void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override;
  void TxSetCapture(BOOL capture) override;
  void TxSetFocus() override;
  void TxSetCursor(HCURSOR cursor, BOOL) override { ::SetCursor(cursor); }
  BOOL TxScreenToClient(LPPOINT point) override;
  BOOL TxClientToScreen(LPPOINT point) override;
  HRESULT TxActivate(LONG*) override { return S_OK; }
  HRESULT TxDeactivate(LONG) override { return S_OK; }
  HRESULT TxGetClientRect(LPRECT rect) override { return Answer(rect, ToNative(ToLocal(GetTextRect()))); }
  HRESULT TxGetViewInset(LPRECT insets) override { return Answer(insets, RECT{}); }
  HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
  HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
  COLORREF TxGetSysColor(int index) override { return ::GetSysColor(index); }
  HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override { return Answer(style, TXTBACK_TRANSPARENT); }
  HRESULT TxGetMaxLength(DWORD* length) override { return Answer(length, kTextLimit); }
  HRESULT TxGetScrollBars(DWORD* bars) override;
  HRESULT TxGetPasswordChar(wchar_t* character) override;
  HRESULT TxGetAcceleratorPos(LONG* position) override { return Answer(position, kNoAccelerator); }
  HRESULT TxGetExtent(LPSIZEL extent) override;
  HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return S_OK; }
  HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return S_OK; }
  HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
  HRESULT TxNotify(DWORD code, void* data) override;
  HIMC TxImmGetContext() override { return nullptr; }
  void TxImmReleaseContext(HIMC) override {}
  HRESULT TxGetSelectionBarWidth(LONG* width) override { return Answer(width, LONG{0}); }

  // For Create and Release only.
  explicit CTxtWinHost(RichEdit& owner);
  virtual ~CTxtWinHost();

 private:
  static constexpr DWORD kTextLimit = 32767;
  static constexpr LONG kNoAccelerator = -1;

  template <typename Value>
  static HRESULT Answer(Value* out, Value value) {
    *out = value;
    return S_OK;
  }

  Rect ToLocal(const Rect& rect) const { return rect.Translated(-GetOrigin()); }
  bool Init(const wchar_t* library);
  void BuildDefaultCharFormat();
  void ReadFont(HFONT font);
  void PublishCharFormat(DWORD changed);
  void AlignText();
  void FinishCall();

  Window* GetWindow() const;
  int GetPixelsPerInch(int axis);
  ScrollBar* GetScrollBar(int bar) const;
  void SetScrollRange(int bar, int range);

  RichEdit* owner_;
  ULONG refCount_ = 0;
  base::ComPtr<ITextServices> textServices_;
  const DWORD style_;
  bool rich_;
  bool inPlaceActive_ = false;
  CHARFORMAT2W charFormat_{};
  PARAFORMAT2 paraFormat_{};
  Rect clientRect_{};
  int alignOffset_ = 0;
  base::ScopedDC windowlessDC_;  // Measures while the owner has no window.

  int callDepth_ = 0;
  bool measuring_ = false;
  bool repaintMuted_ = false;
  bool textChanged_ = false;
  bool caretMoved_ = false;
  bool caretWanted_ = false;
};

}  // namespace ui
