// Where native windows, monitors and message points are, in the framework's own types.
#pragma once

#include <windows.h>

#include "ui/resources/geometry.h"

namespace ui {

// In screen coordinates.
Rect WindowRectOf(HWND hwnd);
Rect ClientRectOf(HWND hwnd);

// The point that a mouse message packs into its lParam.
Point UnpackPoint(LPARAM lparam);
Point ToClient(HWND hwnd, Point screen_point);

struct Monitor {
  Rect bounds;
  Rect workArea;
  bool primary = false;
};

// `fallback` is one of MonitorFromWindow's MONITOR_DEFAULTTO values.
Monitor MonitorOf(HWND hwnd, DWORD fallback = MONITOR_DEFAULTTONEAREST);
// The bounds of all monitors together.
Rect GetVirtualScreen();

}  // namespace ui
