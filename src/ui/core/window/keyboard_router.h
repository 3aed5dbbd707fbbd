// Keeps a window's keyboard focus and delivers its keys.
#pragma once

#include <windows.h>

#include "ui/core/control_ref.h"

namespace ui {

class Window;

class KeyboardRouter {
 public:
  explicit KeyboardRouter(Window& window) : window_(window) {}

  // False for what is not a keyboard or input-method message. The default procedure gets to see them all.
  bool Route(UINT message, WPARAM wparam, LPARAM lparam);

  Control* GetFocusControl() const { return focusControl_.get(); }
  void SetFocusControl(Control* control);
  void FocusNextTabControl(bool forward);

  Control* GetKeyControl() const { return keyControl_.get(); }
  void SetKeyControl(Control* control) { keyControl_ = control; }

  void Forget(const Control* control);

 private:
  void OnKeyDown(WPARAM wparam, LPARAM lparam);
  // Both give false when a handler destroyed the window.
  bool TakeNativeFocus();
  bool DropFocus();
  void GiveFocus(Control& control);

  Window& window_;
  ControlRef focusControl_;
  ControlRef keyControl_;
};

}  // namespace ui
