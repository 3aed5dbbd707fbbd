// The touch and pointer functions of Windows, which older versions lack.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/resources/geometry.h"

namespace ui {

// A function that this Windows does not have is null.
struct TouchApi {
  // The process's table. Replacing its entries stands in for a touch screen.
  static TouchApi& Get();

  decltype(&::RegisterTouchWindow) registerTouchWindow;
  decltype(&::UnregisterTouchWindow) unregisterTouchWindow;
  decltype(&::GetTouchInputInfo) getTouchInputInfo;
  decltype(&::CloseTouchInputHandle) closeTouchInputHandle;
  decltype(&::GetPointerType) getPointerType;
  decltype(&::GetPointerTouchInfo) getPointerTouchInfo;
  decltype(&::GetPointerPenInfo) getPointerPenInfo;
};

struct TouchContact {
  Point screenPoint;
  DWORD flags = 0;  // TOUCHEVENTF_ bits.
};

// The first contact of a WM_TOUCH message.
std::optional<TouchContact> ReadTouchContact(WPARAM wparam, LPARAM lparam);
void CloseTouchMessage(LPARAM lparam);

struct PointerContact {
  Point screenPoint;
  float pressure = 0;  // 0 to 1.
};

// Nothing unless the pointer is a finger or a pen.
std::optional<PointerContact> ReadPointerContact(UINT32 pointer_id);

}  // namespace ui
