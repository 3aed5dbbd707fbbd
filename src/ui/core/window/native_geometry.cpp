// Where native windows, monitors and message points are, in the framework's own types.
#include "ui/core/window/native_geometry.h"

#include <windowsx.h>

namespace ui {

Rect WindowRectOf(HWND hwnd) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return FromNative(rect);
}

Rect ClientRectOf(HWND hwnd) {
  RECT rect{};
  ::GetClientRect(hwnd, &rect);
  return FromNative(rect);
}

Point UnpackPoint(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

Point ToClient(HWND hwnd, Point screen_point) {
  POINT point = ToNative(screen_point);
  ::ScreenToClient(hwnd, &point);
  return FromNative(point);
}

Monitor MonitorOf(HWND hwnd, DWORD fallback) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd, fallback), &info);
  return {FromNative(info.rcMonitor), FromNative(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
}

Rect GetVirtualScreen() {
  return Rect::FromSize({::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)},
                        {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)});
}

}  // namespace ui
