// The least that a program must do to show a layered window of the launcher's size, painted with GDI+.
#include <windows.h>

#include <objidl.h>

// After objidl.h, which it needs.
#include <gdiplus.h>

#include "base/scoped_handle.h"

namespace {

constexpr SIZE kSize{1340, 750};

void Paint(HWND window) {
  BITMAPINFO format{{sizeof format.bmiHeader, kSize.cx, -kSize.cy, 1, 32, BI_RGB}};
  void* pixels = nullptr;
  const base::ScopedBitmap bitmap(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
  const base::ScopedDC dc(::CreateCompatibleDC(nullptr));
  const base::ScopedSelectObject selection(dc.get(), bitmap.get());

  Gdiplus::Bitmap canvas(kSize.cx, kSize.cy, kSize.cx * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(pixels));
  Gdiplus::Graphics(&canvas).Clear(Gdiplus::Color::SteelBlue);

  SIZE size = kSize;
  POINT source{};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(window, nullptr, nullptr, &size, dc.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;

  const WNDCLASSW window_class{.lpfnWndProc = ::DefWindowProcW, .hInstance = instance, .lpszClassName = L"Bare"};
  ::RegisterClassW(&window_class);
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - kSize.cx) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - kSize.cy) / 2;
  Paint(::CreateWindowExW(WS_EX_LAYERED, window_class.lpszClassName, L"", WS_POPUP | WS_VISIBLE, left, top, kSize.cx,
                          kSize.cy, nullptr, nullptr, instance, nullptr));

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
