// What the launcher's dialogs share: they are modal, fade out, and answer once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/front_end.h"
#include "ui/controls/label.h"
#include "ui/core/window_impl_base.h"

// A caption, or the id of a language text.
struct DialogText {
  bool isTextId = false;
  std::wstring text{};

  // Does nothing without a label.
  void ShowIn(ui::Label* label) const;
};

// The owner is disabled until the form answers. The answer is posted to the UI thread, never delivered directly, and
// from then on the form takes no more input.
class ModalForm : public ui::WindowImplBase {
 public:
  // Closes the form with the answer kAnswerNo.
  void FormCloseWithCancel() { Answer(kAnswerNo); }
  // Closes the form without an answer. False when it is closing already.
  bool Close(int code = 0) override;
  bool IsClosing() const { return closing_; }

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  static constexpr wchar_t kCloseButton[] = L"btn_close";

  // Shows the form centred over `owner`. Null when it cannot be created; the callback is then dropped.
  template <typename Form>
  static Form* OpenModal(std::unique_ptr<Form> form, HWND owner, DialogCallback callback) {
    Form* const opened = WindowImplBase::Open(std::move(form), owner, kStyle);
    if (opened) opened->BeginModal(std::move(callback));
    return opened;
  }

  void Answer(int answer);

  // A click on any control of the form.
  virtual void OnClick(const std::wstring& name) = 0;
  // True keeps the key from the controls. By default Esc cancels.
  virtual bool OnKey(WPARAM key, LPARAM lparam);
  // Alt+F4 and its kin. By default they cancel.
  virtual void OnSystemClose() { FormCloseWithCancel(); }

  std::wstring GetSkinFile() const override { return L"skin.xml"; }
  // An override calls this one first.
  void InitWindow() override;
  LRESULT OnKeyDown(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) final;
  LRESULT OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) final;
  LRESULT OnClose(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) final;

 private:
  static constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

  void BeginModal(DialogCallback callback);
  void ReleaseOwner();
  ModalForm* FindOpenSibling() const;

  DialogCallback resultCallback_;
  bool closing_ = false;
};
