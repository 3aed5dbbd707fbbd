// Reads the clipboard, without trusting what another program put there.
#include "ui/controls/edit/clipboard.h"

#include <cwchar>

namespace ui {

std::wstring ReadClipboardText(HWND window) {
  if (!::OpenClipboard(window)) return {};
  std::wstring text;
  // Windows makes this format from narrow text too.
  const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  if (const auto* characters = static_cast<const wchar_t*>(data ? ::GlobalLock(data) : nullptr)) {
    text.assign(characters, ::wcsnlen(characters, ::GlobalSize(data) / sizeof(wchar_t)));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

}  // namespace ui
