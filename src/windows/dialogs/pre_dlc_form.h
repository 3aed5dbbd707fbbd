// The window that asks whether to pre-download the next version, with its size and the free space.
#pragma once

#include <windows.h>

#include <string>

#include "windows/dialogs/modal_form.h"

class PreDlcForm : public ModalForm {
 public:
  // The answer is kAnswerYes or kAnswerNo. False when no window appeared.
  static bool Open(HWND owner, DialogCallback callback);

  std::wstring GetWindowClassName() const override { return L"PreDlcForm"; }

 private:
  std::wstring GetSkinFolder() const override { return L"predlc"; }
  void InitWindow() override;
  void OnClick(const std::wstring& name) override;
  bool OnKey(WPARAM key, LPARAM lparam) override;

  void MirrorRow(const wchar_t* row_name, const wchar_t* title_name, ui::Label* value);
  void ShowSizes();
  void OnConfirm() { Answer(kAnswerYes); }

  ui::Label* sizeValueLabel_ = nullptr;
  ui::Label* spaceValueLabel_ = nullptr;
};
