// A hidden window that only receives messages.
#include "base/message_window.h"

namespace base {

ScopedWindow CreateMessageWindow(const wchar_t* class_name, WNDPROC procedure) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name;
  ::RegisterClassW(&window_class);
  return ScopedWindow(
      ::CreateWindowExW(0, class_name, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, window_class.hInstance, nullptr));
}

}  // namespace base
