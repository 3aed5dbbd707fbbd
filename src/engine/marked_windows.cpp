// The launcher and the game mark their windows with a property, so that other processes find them.
#include "engine/marked_windows.h"

namespace {

BOOL CALLBACK AppendWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> FindMarkedWindows(const wchar_t* mark) {
  std::vector<HWND> windows;
  ::EnumWindows(AppendWindow, reinterpret_cast<LPARAM>(&windows));
  std::erase_if(windows, [mark](HWND window) { return ::GetPropW(window, mark) != window; });
  return windows;
}
