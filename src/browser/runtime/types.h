// The plain values that pass between the launcher and the browser runtime.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace browser {

enum class CefThreadId : int32_t { kUi };
enum class CefProcessId : int32_t { kBrowser, kRenderer };
enum class CefPaintElement : int32_t { kView, kPopup };
enum class CefMouseButton : int32_t { kLeft, kMiddle, kRight };
enum class CefKeyEventType : int32_t { kRawKeyDown = 0, kKeyUp = 2, kChar = 3 };
enum class CefReturnValue : int32_t { kCancel, kContinue };

// Codes of the runtime that the launcher only passes on.
enum class CefErrorCode : int32_t {};
enum class CefFileDialogMode : int32_t {};
enum class CefTerminationStatus : int32_t {};

using CefEventFlags = uint32_t;
constexpr CefEventFlags kCapsLockOn = 1;
constexpr CefEventFlags kShiftDown = 2;
constexpr CefEventFlags kControlDown = 4;
constexpr CefEventFlags kAltDown = 8;
constexpr CefEventFlags kLeftButtonDown = 16;
constexpr CefEventFlags kMiddleButtonDown = 32;
constexpr CefEventFlags kRightButtonDown = 64;
constexpr CefEventFlags kNumLockOn = 256;
constexpr CefEventFlags kIsKeyPad = 512;
constexpr CefEventFlags kIsLeft = 1024;
constexpr CefEventFlags kIsRight = 2048;

struct CefPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct CefRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

struct CefMouseEvent {
  int32_t x = 0;
  int32_t y = 0;
  CefEventFlags modifiers = 0;
};

struct CefKeyEvent {
  CefKeyEventType type = CefKeyEventType::kRawKeyDown;
  CefEventFlags modifiers = 0;
  int32_t windowsKeyCode = 0;
  int32_t nativeKeyCode = 0;
  bool isSystemKey = false;
};

// How a page would like its new window.
struct CefPopupOptions {
  int32_t disposition = 0;
  bool userGesture = false;
  bool noScriptAccess = false;
  CefRect bounds;
};

struct CefWindowInfo {
  HWND parent = nullptr;
  // For a browser with a window of its own.
  const wchar_t* name = L"";
  DWORD style = 0;
  CefRect bounds;
  // For one without.
  bool windowless = false;
  bool transparentPainting = false;
};

// What is not listed here keeps the runtime's default.
struct CefSettings {
  bool singleProcess = false;
  bool noSandbox = false;
  bool multiThreadedMessageLoop = false;
  bool windowlessRenderingEnabled = false;
  std::wstring browserSubprocessPath;
  std::wstring cachePath;
  std::wstring logFile;
};

}  // namespace browser
