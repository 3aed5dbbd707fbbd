// The real mouse and keyboard. Input goes wherever Windows sends it, so a disabled or covered window gets none.
#pragma once

#include <windows.h>

#include <string_view>

namespace test {

// Points are in screen coordinates.
POINT CenterOf(const RECT& area);
void MoveMouse(POINT point);
void ClickAt(POINT point);
void DoubleClickAt(POINT point);
void RightClickAt(POINT point);
// A positive number of notches turns the wheel away from the user.
void TurnWheelAt(POINT point, int notches);

// Down and up, while `modifier` (VK_CONTROL, VK_MENU) is held.
void PressKey(WORD virtual_key, WORD modifier = 0);
void TypeText(std::wstring_view text);

}  // namespace test
