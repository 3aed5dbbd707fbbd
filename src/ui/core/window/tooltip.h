// The one tooltip of a window.
#pragma once

#include <windows.h>

namespace ui {

class Control;

class Tooltip {
 public:
  // The native tooltip is made on first use, and Windows destroys it with `owner`.
  void Show(HWND owner, const Control& control);
  void Hide();

  // How long the mouse must rest before a tooltip shows, in milliseconds.
  DWORD GetDelay() const;

 private:
  HWND owner_ = nullptr;
  HWND tooltipWindow_ = nullptr;
};

}  // namespace ui
