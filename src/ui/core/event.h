// Events: what a control reports, and the handlers that hear it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/resources/geometry.h"

namespace ui {

class Control;

enum class EventType : int32_t {
  // The window's private notices to a control. They never reach handlers.
  InnerDoubleClick = 0,
  InnerMenu = 1,
  InnerSetFocus = 2,
  InnerKillFocus = 3,

  Other = 4,  // Stands for every name that skins misspell; also marks the end of an animated image.
  All = 6,    // A handler key that matches every public type; never sent.

  KeyDown = 8,
  KeyUp = 9,
  Char = 10,
  SysKey = 11,

  MouseMove = 14,
  MouseEnter = 15,
  MouseLeave = 16,
  MouseHover = 17,
  ButtonDown = 18,
  ButtonUp = 19,
  RButtonDown = 20,
  RButtonUp = 21,
  DoubleClick = 22,
  Menu = 23,
  ScrollWheel = 24,

  TouchDown = 27,
  TouchMove = 28,
  TouchUp = 29,
  PointerDown = 32,
  PointerMove = 33,
  PointerUp = 34,

  SetFocus = 36,
  KillFocus = 37,
  WindowSize = 38,
  WindowClose = 39,
  SetCursor = 40,
  Click = 41,
  Select = 42,
  Unselect = 43,
  TextChange = 44,
  Return = 45,
  Tab = 46,
  ImeStartComposition = 48,
  ImeEndComposition = 49,
  ScrollChange = 50,
  ValueChange = 51,
  Resize = 52,
};

constexpr bool IsInternalEvent(EventType type) { return type < EventType::Other; }
constexpr bool IsMouseEvent(EventType type) { return type >= EventType::MouseMove && type <= EventType::ScrollWheel; }

// The type that a skin means by `name` (exact match), or EventType::Other.
EventType GetEventTypeByName(std::wstring_view name);

struct EventArgs {
  EventType type = EventType::Other;
  Control* sender = nullptr;  // The first receiver; unchanged while the event climbs to the parents.
  uint32_t timestamp = 0;     // GetTickCount
  Point mousePoint{};         // In the window's client coordinates.
  wchar_t key = 0;            // Character or virtual-key code.
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  float pressure = 0;  // Of a touch or pen.
};

// Returning false skips the rest of the handler's list and the control's default handling.
using EventCallback = std::function<bool(EventArgs*)>;
using EventCallbacks = std::vector<EventCallback>;

}  // namespace ui
