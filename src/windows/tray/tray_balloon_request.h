// The record with which another process asks for a balloon at the tray icon.
#pragma once

#include <windows.h>

#include <optional>

// The data block of a WM_COPYDATA message whose dwData is 0. Other programs know this layout.
struct TrayBalloonRequest {
  wchar_t title[64];
  wchar_t text[256];
  wchar_t soundFile[1024];  // Empty for none.
  HWND windowToFlash;
};
static_assert(sizeof(TrayBalloonRequest) == 2696);

// Empty for another kind of message, a short block, and a text that does not end within its field.
std::optional<TrayBalloonRequest> ReadTrayBalloonRequest(const COPYDATASTRUCT* message);
