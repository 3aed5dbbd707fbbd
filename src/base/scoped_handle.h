// Unique owners for Win32 handles and system-allocated memory.
#pragma once

#include <windows.h>

#include <utility>

namespace base {

// Owns a handle and frees it with `Close`. Null means empty.
template <typename Handle, auto Close>
class Scoped {
 public:
  Scoped() = default;
  explicit Scoped(Handle handle) : handle_(handle) {}
  Scoped(Scoped&& other) noexcept : handle_(other.release()) {}
  Scoped& operator=(Scoped&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Scoped() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  void reset(Handle handle = nullptr) {
    if (Handle old = std::exchange(handle_, handle)) Close(old);
  }
  [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }

  // Frees the current handle and returns the address for an out parameter to fill.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = nullptr;
};

// For kinds of handle that Windows also reports as INVALID_HANDLE_VALUE: that value becomes null.
template <auto Close>
class ScopedSystemHandle : public Scoped<HANDLE, Close> {
 public:
  ScopedSystemHandle() = default;
  explicit ScopedSystemHandle(HANDLE handle) { reset(handle); }

  void reset(HANDLE handle = nullptr) {
    Scoped<HANDLE, Close>::reset(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
  }
};

namespace internal {
// Out of line, so that this header needs no COM header.
void FreeCoTaskMemory(void* memory);
}  // namespace internal

using ScopedHandle = ScopedSystemHandle<&::CloseHandle>;
using ScopedFindHandle = ScopedSystemHandle<&::FindClose>;
using ScopedRegKey = Scoped<HKEY, &::RegCloseKey>;
using ScopedModule = Scoped<HMODULE, &::FreeLibrary>;
using ScopedWindow = Scoped<HWND, &::DestroyWindow>;
using ScopedIcon = Scoped<HICON, &::DestroyIcon>;
using ScopedMenu = Scoped<HMENU, &::DestroyMenu>;
using ScopedGlobalMemory = Scoped<HGLOBAL, &::GlobalFree>;

template <typename Handle>
using ScopedGdiObject = Scoped<Handle, &::DeleteObject>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// A device context from CreateCompatibleDC or CreateDC.
using ScopedDC = Scoped<HDC, &::DeleteDC>;

// T is the type pointed to: ScopedLocalMemory<wchar_t*> holds the result of CommandLineToArgvW.
template <typename T>
using ScopedLocalMemory = Scoped<T*, &::LocalFree>;
template <typename T>
using ScopedCoTaskMemory = Scoped<T*, &internal::FreeCoTaskMemory>;

// Borrows the device context of a window's client area, or of the screen when `window` is null.
class ScopedWindowDC {
 public:
  explicit ScopedWindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ScopedWindowDC(const ScopedWindowDC&) = delete;
  ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
  ~ScopedWindowDC() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects a bitmap, brush, font or pen into a device context, and the previous one back at the end.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
  ~ScopedSelectObject() {
    if (previous_) ::SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Looks up an exported function. Null when the module is null or lacks it.
template <typename FunctionPointer>
FunctionPointer GetFunction(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace base
