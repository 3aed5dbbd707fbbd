// The real mouse and keyboard.
#include "support/launcher_driver/input.h"

namespace test {
namespace {

void SendMouse(DWORD flags, int data = 0, DWORD time = 0) {
  INPUT input{.type = INPUT_MOUSE, .mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags, .time = time}};
  ::SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtual_key, DWORD flags, WORD character = 0) {
  INPUT input{.type = INPUT_KEYBOARD, .ki = {.wVk = virtual_key, .wScan = character, .dwFlags = flags}};
  ::SendInput(1, &input, sizeof input);
}

}  // namespace

POINT CenterOf(const RECT& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

void MoveMouse(POINT point) {
  ::SetCursorPos(point.x, point.y);
  SendMouse(MOUSEEVENTF_MOVE);
}

void ClickAt(POINT point) {
  MoveMouse(point);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
}

void RightClickAt(POINT point) {
  MoveMouse(point);
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  SendMouse(MOUSEEVENTF_RIGHTUP);
}

void TurnWheelAt(POINT point, int notches) {
  MoveMouse(point);
  SendMouse(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
}

void DoubleClickAt(POINT point) {
  MoveMouse(point);
  // One time stamp for both, however long this thread is kept waiting between them.
  const DWORD now = ::GetTickCount();
  for (int click = 0; click < 2; ++click) {
    SendMouse(MOUSEEVENTF_LEFTDOWN, 0, now);
    SendMouse(MOUSEEVENTF_LEFTUP, 0, now);
  }
}

void PressKey(WORD virtual_key, WORD modifier) {
  if (modifier) SendKey(modifier, 0);
  SendKey(virtual_key, 0);
  SendKey(virtual_key, KEYEVENTF_KEYUP);
  if (modifier) SendKey(modifier, KEYEVENTF_KEYUP);
}

void TypeText(std::wstring_view text) {
  for (const wchar_t character : text) {
    SendKey(0, KEYEVENTF_UNICODE, character);
    SendKey(0, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, character);
  }
}

}  // namespace test
