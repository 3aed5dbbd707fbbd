// The message box: a title, a text, a line of detail and up to two buttons.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ui/controls/button.h"
#include "windows/dialogs/modal_form.h"

// Answers kAnswerYes or kAnswerNo. Closing clears the status flag msgBoxOpen and has the main window refresh.
class MsgBox : public ModalForm {
 public:
  // False when no box appeared.
  static bool Open(const MsgBoxRequest& request);
  // `swap_buttons` gives the no button the accent and the yes button the plain look.
  static bool Show(std::unique_ptr<MsgBox> box, HWND owner, DialogCallback callback, bool swap_buttons);

  // Before Show. An empty text hides its button.
  void SetTexts(DialogText title, DialogText content, DialogText detail);
  void SetButtonTexts(const std::wstring& no_text, const std::wstring& yes_text);
  void SetButtonTextIds(const std::wstring& no_id, const std::wstring& yes_id);

  std::wstring GetWindowClassName() const override { return L"MsgBox"; }
  bool Close(int code = 0) override;

 private:
  std::wstring GetSkinFolder() const override { return L"msgbox"; }
  void InitWindow() override;
  void OnClick(const std::wstring& name) override;
  LRESULT OnDestroy(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void SwapButtonLooks();

  DialogText title_;
  DialogText content_;
  DialogText detail_;
  DialogText noText_;
  DialogText yesText_;
  ui::Button* noButton_ = nullptr;
  ui::Button* yesButton_ = nullptr;
};
