// RichEdit: the text input, a windowless field that the text services of Windows edit and draw.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "base/com_ptr.h"
#include "base/weak_callback.h"
#include "ui/core/scrollable_box.h"

namespace ui {

class CTxtWinHost;

// Raises EventType::TextChange, and EventType::Return and EventType::Tab where the skin asks for them. The text
// services start when the control joins a window, and read the attributes that shape them ("multiline", "readonly",
// "password", "linespace"...) only then. Should they fail to start, the field stays empty. Input is in
// edit/rich_edit_input.cpp; layout, scrolling and painting are in edit/rich_edit_view.cpp.
class RichEdit : public ScrollableBox {
 public:
  RichEdit();
  ~RichEdit() override;

  // UTF-8. Empty until the control has joined a window.
  virtual std::string GetText() const;
  // Cannot be undone. Raises EventType::TextChange, unless the control has yet to join a window.
  void SetText(std::wstring_view text);
  virtual void SetUTF8Text(std::string_view text);
  std::wstring GetSelectedText() const;

  // A name of the colour table. Enabling or disabling the control brings back the skin's colour.
  virtual void SetTextColor(std::wstring_view color);
  // An id of the font table; empty for the default font.
  void SetFont(std::wstring_view id);
  // The setter takes 96-DPI pixels.
  void SetTextPadding(const Rect& padding);

  // What an empty field shows: the literal text or, while that is empty, the language text of the id.
  std::wstring GetPromptText() const;
  void SetPromptText(std::wstring_view text);
  void SetPromptTextId(std::wstring_view id);

  // Sends an edit-control message to the text services; S_FALSE when there are none. `result` may be null. Points
  // count from the corner of the text area.
  virtual HRESULT TxSendMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) const;
  // An EN_ notification of the text services.
  virtual void OnTxNotify(DWORD code, void* data);
  virtual bool OnTextChange();
  // A shown caret blinks, starting with its visible half.
  void ShowCaret(bool show);
  // Repeating timers that reach the text services as WM_TIMER.
  void SetTimer(UINT id, UINT milliseconds);
  void KillTimer(UINT id) { timers_.erase(id); }

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetEnabled(bool enabled) override;
  bool GetTabStopFlag() const override { return IsEnabled(); }
  bool WantsTabKey() const override { return wantTab_; }
  bool TakesCaptionClicks() const override { return true; }
  void HandleEvent(EventArgs* event) override;
  Size EstimateSize(Size available) override;
  void SetPos(Rect rect) override;
  void Paint(IRenderContext& context, const Rect& dirty) override;
  void PaintChildren(IRenderContext& context, const Rect& dirty) override;
  void ClearImages() override;

  // The text services scroll their own view: children stay where they are, and no event is raised.
  ScrollState GetScrollState() const override { return {}; }
  void SetScrollPos(Point position) override;
  void PageUp() override { Send(WM_VSCROLL, SB_PAGEUP); }
  void PageDown() override { Send(WM_VSCROLL, SB_PAGEDOWN); }
  void HomeUp() override { Send(WM_VSCROLL, SB_TOP); }
  void PageLeft() override { Send(WM_HSCROLL, SB_PAGELEFT); }
  void PageRight() override { Send(WM_HSCROLL, SB_PAGERIGHT); }
  void HomeLeft() override { Send(WM_HSCROLL, SB_LEFT); }
  void EndRight() override { Send(WM_HSCROLL, SB_RIGHT); }

 protected:
  void OnInit() override { DoInit(); }
  void PaintStateImages(IRenderContext& context) override;

 private:
  friend class CTxtWinHost;

  static constexpr int kDefaultLineSpacing = -1;

  void DoInit();
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  int GetTextLength() const;
  void Select(LONG start, LONG end);
  void SelectAll() { Select(0, -1); }
  int GetSelectionLength() const;
  void ReportLink(const void* data);

  void SetStyle(DWORD bits, bool set) { style_ = set ? style_ | bits : style_ & ~bits; }
  bool IsReadOnly() const { return style_ & ES_READONLY; }
  void ApplyStyleSwitch(DWORD bits, std::wstring_view value);
  void ApplyScrollBar(DWORD bar_style, std::wstring_view value);
  void ApplyAlign(std::wstring_view value);
  void ApplyStateTextColor();
  void SetRich(bool rich);

  bool ConsumeInput(const EventArgs& event);
  void OnFocusChange(bool focused);
  void HandleKeyDown(const EventArgs& event);
  void HandleChar(const EventArgs& event);
  bool ReportsReturn() const;
  void PasteDigits();
  void ForwardMouseMessage(UINT message, const EventArgs& event);
  void PlaceImeWindow();

  bool FitsWithoutVerticalBar() const;
  void KeepOrDropVerticalBar();
  void PlaceScrollBars(const Rect& content);
  void PaintPrompt(IRenderContext& context);
  void PaintCaret(IRenderContext& context);
  void BlinkCaret();

  base::ComPtr<CTxtWinHost> host_;
  bool initialised_ = false;
  std::wstring initialText_;
  DWORD style_ = ES_MULTILINE;
  bool rich_ = false;
  bool numberOnly_ = false;
  bool wantTab_ = true;
  bool wantReturnMsg_ = false;
  bool returnMsgWantCtrl_ = false;

  std::wstring fontId_;
  VerAlign verticalAlign_ = VerAlign::kTop;
  int lineSpacing_ = kDefaultLineSpacing;
  Rect textPadding_{};
  bool vScrollFixing_ = false;  // The vertical bar stays, because the text overflows even without it.
  std::wstring currentTextColor_;
  std::wstring normalTextColor_;
  std::wstring disabledTextColor_;
  std::wstring promptColor_;
  std::wstring promptText_;
  std::wstring promptTextId_;
  Image focusedImage_;

  Point caretPos_{};  // From the corner of the text area.
  Size caretSize_{};
  std::wstring caretColor_;
  bool caretVisible_ = false;
  bool imeComposing_ = false;
  base::WeakCallbackFlag caretBlinkFlag_;
  std::map<UINT, base::WeakCallbackFlag> timers_;
};

}  // namespace ui
