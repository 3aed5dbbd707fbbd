// Reads the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// Empty when the clipboard holds no text or cannot be opened.
std::wstring ReadClipboardText(HWND window);

}  // namespace ui
