// The popup with the running pre-download's size, remaining time and speed.
#pragma once

#include <windows.h>

#include <string>

#include "ui/controls/label.h"
#include "ui/core/window_impl_base.h"

// Like every skinned window it owns itself, and it goes with the main window: who keeps the pointer keeps
// GetWeakFlag() beside it.
class PreDlcPopupForm : public ui::WindowImplBase {
 public:
  // Opens it at the main window's right edge, above `anchor`: a rectangle in that window without its shadow.
  // Null without a main window.
  static PreDlcPopupForm* Show(const ui::Rect& anchor, const std::wstring& size_text, const std::wstring& time_text,
                               const std::wstring& speed_text);

  void SetSizeText(const std::wstring& size_text);
  void Update(const std::wstring& time_text, const std::wstring& speed_text);

  std::wstring GetWindowClassName() const override { return L"PreDlcPopupForm"; }
  bool Close(int code = 0) override;

 private:
  std::wstring GetSkinFolder() const override { return L"predlc"; }
  std::wstring GetSkinFile() const override { return L"popup_skin.xml"; }
  void InitWindow() override;

  void PlaceAbove(const ui::Rect& anchor, const ui::Window& owner);

  ui::Label* sizeLabel_ = nullptr;
  ui::Label* timeLabel_ = nullptr;
  ui::Label* speedLabel_ = nullptr;
};
