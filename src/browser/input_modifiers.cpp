// The modifier flags that go with the input events of an off-screen browser.
#include "browser/input_modifiers.h"

namespace browser {
namespace {

constexpr CefEventFlags FlagIf(bool condition, CefEventFlags flag) { return condition ? flag : 0; }

CefEventFlags GetAltAndLockFlags() {
  const auto is_toggled = [](int virtual_key) { return ::GetKeyState(virtual_key) & 1; };
  return FlagIf(IsKeyDown(VK_MENU), kAltDown) | FlagIf(is_toggled(VK_NUMLOCK), kNumLockOn) |
         FlagIf(is_toggled(VK_CAPITAL), kCapsLockOn);
}

CefEventFlags GetSideFlag(int left_key, int right_key) {
  return IsKeyDown(left_key) ? kIsLeft : FlagIf(IsKeyDown(right_key), kIsRight);
}

// Tells apart the keys that a keyboard has twice.
CefEventFlags GetLocationFlag(WPARAM key, bool extended) {
  if (key >= VK_NUMPAD0 && key <= VK_ADD) return kIsKeyPad;
  if ((key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE) return FlagIf(!extended, kIsKeyPad);
  switch (key) {
    case VK_CLEAR:
    case VK_SUBTRACT:
    case VK_DECIMAL:
    case VK_DIVIDE:
    case VK_NUMLOCK:
      return kIsKeyPad;
    case VK_RETURN:
      return FlagIf(extended, kIsKeyPad);
    case VK_SHIFT:
      return GetSideFlag(VK_LSHIFT, VK_RSHIFT);
    case VK_CONTROL:
      return GetSideFlag(VK_LCONTROL, VK_RCONTROL);
    case VK_MENU:
      return GetSideFlag(VK_LMENU, VK_RMENU);
    case VK_LWIN:
      return kIsLeft;
    case VK_RWIN:
      return kIsRight;
    default:
      return 0;
  }
}

}  // namespace

CefEventFlags GetCefMouseModifiers(WPARAM wparam) {
  return GetAltAndLockFlags() | FlagIf(wparam & MK_CONTROL, kControlDown) | FlagIf(wparam & MK_SHIFT, kShiftDown) |
         FlagIf(wparam & MK_LBUTTON, kLeftButtonDown) | FlagIf(wparam & MK_MBUTTON, kMiddleButtonDown) |
         FlagIf(wparam & MK_RBUTTON, kRightButtonDown);
}

CefEventFlags GetCefKeyboardModifiers(WPARAM virtual_key, LPARAM lparam) {
  return GetAltAndLockFlags() | FlagIf(IsKeyDown(VK_SHIFT), kShiftDown) | FlagIf(IsKeyDown(VK_CONTROL), kControlDown) |
         GetLocationFlag(virtual_key, HIWORD(lparam) & KF_EXTENDED);
}

}  // namespace browser
