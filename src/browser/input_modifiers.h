// The modifier flags that go with the input events of an off-screen browser.
#pragma once

#include <windows.h>

#include "browser/runtime/types.h"

namespace browser {

// Both take the parameters of a window message, and read the keyboard's state at that message.
CefEventFlags GetCefMouseModifiers(WPARAM wparam);
CefEventFlags GetCefKeyboardModifiers(WPARAM virtual_key, LPARAM lparam);

inline bool IsKeyDown(int virtual_key) { return ::GetKeyState(virtual_key) < 0; }

}  // namespace browser
