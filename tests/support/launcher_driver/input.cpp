// The real mouse and keyboard.
#include "support/launcher_driver/input.h"

namespace test {
namespace {

// Absolute mouse positions count in 65536ths of the screen.
LONG Normalize(LONG pixel, int screen_size) { return (pixel * 65536 + screen_size - 1) / screen_size; }

// Every event names its point. A new window is told where the pointer was when it appeared, and under Wine that news
// can come late, and take the pointer back there.
void SendMouse(POINT point, DWORD flags, int data = 0, DWORD time = 0) {
  INPUT input{.type = INPUT_MOUSE,
              .mi = {.dx = Normalize(point.x, ::GetSystemMetrics(SM_CXSCREEN)),
                     .dy = Normalize(point.y, ::GetSystemMetrics(SM_CYSCREEN)),
                     .mouseData = static_cast<DWORD>(data),
                     .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags,
                     .time = time}};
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
  SendMouse(point, 0);
}

void ClickAt(POINT point) {
  MoveMouse(point);
  SendMouse(point, MOUSEEVENTF_LEFTDOWN);
  SendMouse(point, MOUSEEVENTF_LEFTUP);
}

void RightClickAt(POINT point) {
  MoveMouse(point);
  SendMouse(point, MOUSEEVENTF_RIGHTDOWN);
  SendMouse(point, MOUSEEVENTF_RIGHTUP);
}

void TurnWheelAt(POINT point, int notches) {
  MoveMouse(point);
  SendMouse(point, MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
}

void DoubleClickAt(POINT point) {
  MoveMouse(point);
  // One time stamp for both, however long this thread is kept waiting between them.
  const DWORD now = ::GetTickCount();
  for (int click = 0; click < 2; ++click) {
    SendMouse(point, MOUSEEVENTF_LEFTDOWN, 0, now);
    SendMouse(point, MOUSEEVENTF_LEFTUP, 0, now);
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
