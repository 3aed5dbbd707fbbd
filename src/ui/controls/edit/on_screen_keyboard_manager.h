// OnScreenKeyboardManager: shows and hides the touch keyboard of Windows.
#pragma once

#include <string>

#include "base/weak_callback.h"

namespace ui {

// UI thread only.
class OnScreenKeyboardManager {
 public:
  static OnScreenKeyboardManager& GetInstance();

  // Acts a moment later and on the last wish, so the keyboard stays up while the focus moves from field to field.
  // Does nothing before Windows 8.
  void ShowKeyboard(bool show);

  // The keyboard's program.
  static std::wstring GetTabTipPath();

 private:
  void SyncKeyboard() const;
  static void StartTabTip();

  bool wantShown_ = false;
  base::WeakCallbackFlag syncFlag_;
};

}  // namespace ui
