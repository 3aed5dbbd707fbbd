// CComboWnd: the popup window in which a combo shows its list.
#pragma once

#include <windows.h>

#include <string>

#include "ui/core/window.h"

namespace ui {

class Combo;

// Borrows the list for as long as it has the keyboard focus. The combo owns the popup, and drops it when its window is
// gone.
class CComboWnd : public Window {
 public:
  explicit CComboWnd(Combo& combo) : combo_(combo) {}

  // Creates, places and shows the window.
  bool Init();

  std::wstring GetWindowClassName() const override { return L"ComboWnd"; }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  void OnFinalMessage(HWND hwnd) override;

 private:
  void BorrowList();
  void ReturnList();
  int EstimateHeight(int width) const;
  // In screen coordinates.
  Rect ChoosePlace() const;

  Combo& combo_;
  bool closing_ = false;
};

}  // namespace ui
