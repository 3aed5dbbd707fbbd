// The life of a window's native half, from its class to its last message.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "ui/core/global_manager.h"
#include "ui/core/timer_manager.h"
#include "ui/core/window.h"
#include "ui/core/window/frame_geometry.h"
#include "ui/core/window/keyboard_router.h"
#include "ui/core/window/native_geometry.h"
#include "ui/core/window/pointer_router.h"
#include "ui/core/window/touch_api.h"
#include "ui/core/window/window_painter.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

// A superclass may have its own use for the window's user data.
constexpr wchar_t kObjectProperty[] = L"WndX";

// Outlasts the fade-out.
constexpr unsigned kCloseDelayMs = 300;

// Native child windows get their own notifications back under this offset.
constexpr UINT kReflectionBase = 0x2000;

std::optional<LRESULT> ReflectToChild(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY) {
    if (!lparam) return 0;
    // A clicked link comes as bare text, which may spell the handle of any program's window.
    const HWND from = reinterpret_cast<const NMHDR*>(lparam)->hwndFrom;
    if (::GetWindowThreadProcessId(from, nullptr) == ::GetCurrentThreadId()) {
      ::SendMessageW(from, kReflectionBase + message, wparam, lparam);
    }
    return std::nullopt;
  }
  if (!lparam) return std::nullopt;
  return ::SendMessageW(reinterpret_cast<HWND>(lparam), kReflectionBase + message, wparam, lparam);
}

}  // namespace

HWND Window::Create(HWND parent, const wchar_t* name, DWORD style, DWORD ex_style, bool layered, const Rect& rect) {
  if (!RegisterWindowClass()) return nullptr;
  layered_ = layered;
  const HWND hwnd = ::CreateWindowExW(layered ? ex_style | WS_EX_LAYERED : ex_style, GetWindowClassName().c_str(), name,
                                      style, rect.left, rect.top, rect.Width(), rect.Height(), parent, nullptr,
                                      ::GetModuleHandleW(nullptr), this);
  // A failed creation may have deleted this object.
  if (!hwnd) return nullptr;
  const LONG actual_style = ::GetWindowLongW(hwnd, GWL_STYLE);
  if (actual_style & WS_CAPTION) ::SetWindowLongW(hwnd, GWL_STYLE, actual_style & ~WS_CAPTION);
  return hwnd;
}

void Window::Init(HWND hwnd) {
  hwnd_ = hwnd;
  paintDC_.emplace(hwnd);
  painter_->CreateRenderContext();
  if (const auto register_touch = TouchApi::Get().registerTouchWindow) register_touch(hwnd, 0);
  GlobalManager::AddWindow(this);
  ::SendMessageW(hwnd, kTopWindowChangedMessage, 0, 0);
}

bool Window::Close(int code) {
  if (!::IsWindow(hwnd_)) return false;
  const auto post_close = [this, code] { return hwnd_ && ::PostMessageW(hwnd_, WM_CLOSE, code, 0); };
  if (!root_ || !IsWindowsVersionAtLeast(kWindowsVista)) return post_close();

  TimerManager::GetInstance().AddCancelableTimer(closeFlag_.GetWeakFlag(), post_close, kCloseDelayMs, 1);
  root_->SetFadeVisible(false);
  return true;
}

void Window::ShowWindow(bool show, bool take_focus) {
  if (::IsWindow(hwnd_)) ::ShowWindow(hwnd_, !show ? SW_HIDE : take_focus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
}

void Window::CenterWindow() {
  const HWND owner = ::GetWindow(hwnd_, GW_OWNER);
  const Size size = WindowRectOf(hwnd_).GetSize();
  const Point position = !owner ? CenterInside(MonitorOf(hwnd_).workArea, size)
                                : CenterOver(::IsIconic(owner) ? MonitorOf(owner).workArea : WindowRectOf(owner), size);
  ::SetWindowPos(hwnd_, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  bool handled = false;
  const LRESULT result = RouteMessage(message, wparam, lparam, handled);
  return handled ? result : ::CallWindowProcW(oldWindowProc_, hwnd_, message, wparam, lparam);
}

LRESULT Window::RouteMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  const LifeToken alive = GetWeakFlag();
  std::optional<LRESULT> result = AskMessageFilters(message, wparam, lparam);
  if (!result && !alive.expired()) result = Route(message, wparam, lparam);
  handled = result || alive.expired();
  return result.value_or(0);
}

void Window::AddMessageFilter(IUIMessageFilter* filter) { messageFilters_.push_back(filter); }

void Window::RemoveMessageFilter(IUIMessageFilter* filter) {
  const auto found = std::ranges::find(messageFilters_, filter);
  if (found != messageFilters_.end()) messageFilters_.erase(found);
}

void Window::OnFinalMessage(HWND hwnd) {
  if (const auto unregister_touch = TouchApi::Get().unregisterTouchWindow) unregister_touch(hwnd);
  EventArgs event{.type = EventType::WindowClose, .timestamp = ::GetTickCount(), .mousePoint = GetLastMousePoint()};
  eventHandlers_.Run(&event, GetWeakFlag());
}

LRESULT CALLBACK Window::OwnClassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatch(reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)), hwnd, message, wparam, lparam);
}

LRESULT CALLBACK Window::SuperclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatch(static_cast<Window*>(::GetPropW(hwnd, kObjectProperty)), hwnd, message, wparam, lparam);
}

LRESULT Window::Dispatch(Window* window, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!window && message == WM_NCCREATE) {
    window = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (window) window->BindNativeWindow(hwnd);
  }
  if (!window) return ::DefWindowProcW(hwnd, message, wparam, lparam);
  if (message != WM_NCDESTROY) return window->HandleMessage(message, wparam, lparam);

  const LRESULT result = ::CallWindowProcW(window->oldWindowProc_, hwnd, message, wparam, lparam);
  window->OnFinalMessage(window->UnbindNativeWindow());
  return result;
}

bool Window::RegisterWindowClass() {
  const HINSTANCE module = ::GetModuleHandleW(nullptr);
  const std::wstring name = GetWindowClassName();
  const std::wstring superclass = GetSuperClassName();
  superclassed_ = !superclass.empty();

  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  if (superclassed_) {
    if (!::GetClassInfoExW(nullptr, superclass.c_str(), &info) &&
        !::GetClassInfoExW(module, superclass.c_str(), &info)) {
      return false;
    }
    oldWindowProc_ = std::exchange(info.lpfnWndProc, &SuperclassProc);
  } else {
    info.style = GetClassStyle();
    info.lpfnWndProc = &OwnClassProc;
    info.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  }
  info.hInstance = module;
  info.lpszClassName = name.c_str();
  return ::RegisterClassExW(&info) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void Window::BindNativeWindow(HWND hwnd) {
  hwnd_ = hwnd;
  if (superclassed_) {
    ::SetPropW(hwnd, kObjectProperty, this);
  } else {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

HWND Window::UnbindNativeWindow() {
  if (!hwnd_) return nullptr;
  closeFlag_.Cancel();
  paintDC_.reset();
  if (superclassed_) {
    ::RemovePropW(hwnd_, kObjectProperty);
  } else {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
  return std::exchange(hwnd_, nullptr);
}

std::optional<LRESULT> Window::AskMessageFilters(UINT message, WPARAM wparam, LPARAM lparam) {
  const LifeToken alive = GetWeakFlag();
  // A copy, because a filter may add or remove filters.
  for (IUIMessageFilter* filter : std::vector(messageFilters_)) {
    if (std::ranges::find(messageFilters_, filter) == messageFilters_.end()) continue;
    bool handled = false;
    const LRESULT result = filter->MessageHandler(message, wparam, lparam, handled);
    if (alive.expired() || (handled && message != WM_MOUSEMOVE)) return result;
  }
  return std::nullopt;
}

std::optional<LRESULT> Window::Route(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      painter_->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      OnResized(wparam);
      return 0;
    case WM_WINDOWPOSCHANGED:
      // A hidden window keeps no record of what changed in it.
      if (reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_SHOWWINDOW) Invalidate();
      return std::nullopt;
    case WM_CLOSE:
      OnClosing();
      return std::nullopt;
    case kDelayedCleanupMessage:
      DestroyRemovedControls();
      return std::nullopt;
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return ReflectToChild(message, wparam, lparam);
  }
  if (keyboard_->Route(message, wparam, lparam)) return std::nullopt;
  return pointer_->Route(message, wparam, lparam);
}

void Window::OnResized(WPARAM kind) {
  const LifeToken alive = GetWeakFlag();
  if (Control* focused = GetFocusControl()) focused->SendEvent(EventType::WindowSize);
  if (alive.expired()) return;
  if (root_) root_->Arrange();
  if (kind == SIZE_MAXIMIZED || kind == SIZE_RESTORED) shadow_.SetMaximized(kind == SIZE_MAXIMIZED);
}

void Window::OnClosing() {
  const LifeToken alive = GetWeakFlag();
  const HWND owner = ::GetWindow(hwnd_, GW_OWNER);
  pointer_->LetGo();
  if (!alive.expired()) SetFocusControl(nullptr);
  if (owner) ::SetFocus(owner);
}

}  // namespace ui
