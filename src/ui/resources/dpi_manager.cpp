// The factor between a skin's 96-DPI pixels and the pixels of the screen.
#include "ui/resources/dpi_manager.h"

#include <windows.h>

#include "base/scoped_handle.h"

namespace ui {
namespace {

template <typename FunctionPointer>
FunctionPointer GetUser32Function(const char* name) {
  return base::GetFunction<FunctionPointer>(::GetModuleHandleW(L"user32.dll"), name);
}

bool DeclareDpiAwareness() {
  constexpr int kPerMonitorAware = 2;
  const auto set_awareness = GetUser32Function<BOOL(WINAPI*)(int)>("SetProcessDpiAwarenessInternal");
  if (set_awareness && set_awareness(kPerMonitorAware)) return true;

  // This one also succeeds when a manifest has settled the matter already.
  const auto set_aware = GetUser32Function<BOOL(WINAPI*)()>("SetProcessDPIAware");
  return set_aware && set_aware();
}

}  // namespace

bool IsWindowsVersionAtLeast(int minor_version) {
  constexpr DWORD kMajorVersion = 6;
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  version.dwMajorVersion = kMajorVersion;
  version.dwMinorVersion = static_cast<DWORD>(minor_version);

  DWORD fields = 0;
  ULONGLONG conditions = 0;
  for (const DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR}) {
    fields |= field;
    conditions = ::VerSetConditionMask(conditions, field, VER_GREATER_EQUAL);
  }
  return ::VerifyVersionInfoW(&version, fields, conditions) != FALSE;
}

DpiManager& DpiManager::GetInstance() {
  static DpiManager instance;
  return instance;
}

int DpiManager::GetMainMonitorDpi() {
  if (!IsWindowsVersionAtLeast(kWindows8)) {
    return ::GetDeviceCaps(base::ScopedWindowDC(nullptr).get(), LOGPIXELSX);
  }

  constexpr int kEffectiveDpi = 0;
  const auto get_dpi = GetUser32Function<BOOL(WINAPI*)(HMONITOR, int, UINT*, UINT*)>("GetDpiForMonitorInternal");
  const HMONITOR monitor = ::MonitorFromPoint({1, 1}, MONITOR_DEFAULTTONEAREST);
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  const bool known = get_dpi && get_dpi(monitor, kEffectiveDpi, &dpi_x, &dpi_y);
  return known ? static_cast<int>(dpi_x) : USER_DEFAULT_SCREEN_DPI;
}

void DpiManager::SetAdaptDpi() {
  adaptDpi_ = adaptDpi_ || !IsWindowsVersionAtLeast(kWindowsVista) || DeclareDpiAwareness();
}

void DpiManager::SetScaleFromDpi(int dpi) {
  if (adaptDpi_ && dpi > 0) scale_ = ::MulDiv(dpi, kUnscaled, USER_DEFAULT_SCREEN_DPI);
}

int DpiManager::ScaleInt(int value) const { return scale_ == kUnscaled ? value : ::MulDiv(value, scale_, kUnscaled); }

Point DpiManager::ScalePoint(Point point) const { return {ScaleInt(point.x), ScaleInt(point.y)}; }

Size DpiManager::ScaleSize(Size size) const { return {ScaleInt(size.cx), ScaleInt(size.cy)}; }

Rect DpiManager::ScaleRect(const Rect& rect) const {
  return Rect::FromSize(ScaleSize(rect.GetSize()), ScalePoint(rect.TopLeft()));
}

}  // namespace ui
