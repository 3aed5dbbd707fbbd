// A browser in a child window of the runtime's own, kept over the control's rectangle.
#include "browser/cef_native_control.h"

#include "ui/core/window.h"

namespace browser {
namespace {

constexpr DWORD kClipStyles = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

constexpr CefWindowInfo kDevToolsWindow{.name = L"cef_devtools",
                                        .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | kClipStyles,
                                        .bounds = {CW_USEDEFAULT, CW_USEDEFAULT, 900, 700}};

// Keeps the host from painting over the browser's window.
void ClipChildren(HWND host) {
  if (host) ::SetWindowLongW(host, GWL_STYLE, ::GetWindowLongW(host, GWL_STYLE) | kClipStyles);
}

}  // namespace

CefNativeControl::~CefNativeControl() {
  DetachHandler();
  GetBrowserHost().CloseBrowser(/*force=*/true);
}

void CefNativeControl::SetWindowAndParent(ui::Window* window, ui::Box* parent, bool init) {
  const HWND host = window ? window->GetHWND() : nullptr;
  if (handler()) handler()->SetHostWindow(host);
  if (const HWND browser_window = GetBrowserWindow(); browser_window && host) ::SetParent(browser_window, host);
  ClipChildren(host);
  CefControlBase::SetWindowAndParent(window, parent, init);
}

void CefNativeControl::Init() {
  ClipChildren(GetHostWindow());
  CefControlBase::Init();
}

void CefNativeControl::RecreateBrowser() {
  CreateBrowser({.parent = GetHostWindow(),
                 .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | kClipStyles,
                 .bounds = {itemRect_.left, itemRect_.top, itemRect_.Width(), itemRect_.Height()}});
}

bool CefNativeControl::AttachDevTools(ui::Control* view) {
  if (IsDevToolsAttached()) return true;
  if (GetBrowser()) {
    ShowDevTools(kDevToolsWindow, *MakeRefCounted<BrowserHandler>());
  } else {
    RetryDevTools(*this, nullptr);
  }
  return true;
}

// In the next three the base may run handlers that destroy the control, so the browser's window goes first.

void CefNativeControl::SetPos(ui::Rect rect) {
  if (const HWND window = GetBrowserWindow()) {
    // A control that was hidden before its browser arrived is placed all the same.
    const ui::Size size = IsVisible() ? rect.GetSize() : ui::Size{};
    ::SetWindowPos(window, nullptr, rect.left, rect.top, size.cx, size.cy, SWP_NOZORDER);
  }
  CefControlBase::SetPos(rect);
}

void CefNativeControl::SetFadeVisible(bool visible) {
  ShowBrowserWindow(visible);
  CefControlBase::SetFadeVisible(visible);
}

void CefNativeControl::SetInternalVisible(bool visible) {
  ShowBrowserWindow(visible);
  CefControlBase::SetInternalVisible(visible);
}

void CefNativeControl::ShowBrowserWindow(bool visible) const {
  const HWND window = GetBrowserWindow();
  if (!window) return;
  if (visible) {
    ::ShowWindow(window, SW_SHOW);
  } else {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  }
}

void CefNativeControl::HandleEvent(ui::EventArgs* event) {
  if (event->type == ui::EventType::InnerSetFocus) GetBrowserHost().SetFocus(true);
  if (event->type == ui::EventType::InnerKillFocus) GetBrowserHost().SetFocus(false);
  CefControlBase::HandleEvent(event);
}

}  // namespace browser
