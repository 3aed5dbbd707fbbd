// Lets a control see its window's messages before they are routed.
#pragma once

#include <windows.h>

namespace ui {

class IUIMessageFilter {
 public:
  // `handled` arrives false. Setting it ends the message with the result, except for WM_MOUSEMOVE, which all see.
  virtual LRESULT MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) = 0;

 protected:
  ~IUIMessageFilter() = default;
};

}  // namespace ui
