// The base of frameless windows that are built from a skin.
#include "ui/core/window_impl_base.h"

#include <algorithm>

#include "base/scoped_handle.h"
#include "ui/core/window/frame_geometry.h"
#include "ui/core/window/native_geometry.h"
#include "ui/core/window_builder.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

constexpr wchar_t kCloseButton[] = L"closebtn";
constexpr wchar_t kMinimizeButton[] = L"minbtn";
constexpr wchar_t kMaximizeButton[] = L"maxbtn";
constexpr wchar_t kRestoreButton[] = L"restorebtn";

constexpr int kCloseButtonCode = 1;
constexpr LRESULT kAbortCreation = -1;
// Windows uses the low four bits of a system command itself.
constexpr WPARAM kSysCommandMask = 0xFFF0;

LRESULT PassOn(bool& handled) {
  handled = false;
  return 0;
}

void ReportSkinFailure(const std::wstring& path) {
  const std::wstring text = (L"Failed to load xml file " + path).substr(0, MAX_PATH - 1);
  ::MessageBoxW(nullptr, text.c_str(), L"Launcher", MB_ICONERROR);
}

// A limit that is nothing but the shadow was not given.
void ApplyTrackLimit(Size limit, const Rect& shadow, POINT& track_size) {
  if (limit.cx != 0 && limit.cx != shadow.left + shadow.right) track_size.x = limit.cx;
  if (limit.cy != 0 && limit.cy != shadow.top + shadow.bottom) track_size.y = limit.cy;
}

}  // namespace

HWND WindowImplBase::Create(HWND parent, const wchar_t* name, DWORD style, DWORD ex_style, bool layered,
                            const Rect& rect) {
  const LifeToken alive = GetWeakFlag();
  const HWND hwnd = Window::Create(parent, name, style, ex_style, layered, rect);
  // A creation that failed before the first message brings no last message either.
  if (!hwnd && !alive.expired()) DeleteSelf();
  return hwnd;
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  struct Entry {
    UINT message;
    LRESULT (WindowImplBase::*handler)(UINT, WPARAM, LPARAM, bool&);
  };
  static constexpr Entry kHandlers[] = {
      {WM_CREATE, &WindowImplBase::OnCreate},
      {WM_CLOSE, &WindowImplBase::OnClose},
      {WM_DESTROY, &WindowImplBase::OnDestroy},
      {WM_NCACTIVATE, &WindowImplBase::OnNcActivate},
      {WM_NCCALCSIZE, &WindowImplBase::OnNcCalcSize},
      {WM_WINDOWPOSCHANGING, &WindowImplBase::OnWindowPosChanging},
      {WM_NCPAINT, &WindowImplBase::OnNcPaint},
      {WM_NCLBUTTONDBLCLK, &WindowImplBase::OnNcLButtonDblClk},
      {WM_NCHITTEST, &WindowImplBase::OnNcHitTest},
      {WM_GETMINMAXINFO, &WindowImplBase::OnGetMinMaxInfo},
      {WM_MOUSEWHEEL, &WindowImplBase::OnMouseWheel},
      {WM_MOUSEHOVER, &WindowImplBase::OnMouseHover},
      {WM_DPICHANGED, &WindowImplBase::OnDpiChanged},
      {WM_SIZE, &WindowImplBase::OnSize},
      {WM_CHAR, &WindowImplBase::OnChar},
      {WM_SYSCOMMAND, &WindowImplBase::OnSysCommand},
      {WM_KEYDOWN, &WindowImplBase::OnKeyDown},
      {WM_KILLFOCUS, &WindowImplBase::OnKillFocus},
      {WM_SETFOCUS, &WindowImplBase::OnSetFocus},
      {WM_LBUTTONDOWN, &WindowImplBase::OnLButtonDown},
      {WM_LBUTTONUP, &WindowImplBase::OnLButtonUp},
      {WM_MOUSEMOVE, &WindowImplBase::OnMouseMove},
  };
  if (const Entry* entry = std::ranges::find(kHandlers, message, &Entry::message); entry != std::end(kHandlers)) {
    const LifeToken alive = GetWeakFlag();
    bool handled = true;
    const LRESULT result = (this->*entry->handler)(message, wparam, lparam, handled);
    if (handled || alive.expired()) return result;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

LRESULT WindowImplBase::MessageHandler(UINT, WPARAM, LPARAM, bool&) { return 0; }

void WindowImplBase::ActivateWindow() {
  const HWND hwnd = GetHWND();
  if (!::IsWindow(hwnd)) return;
  if (::IsIconic(hwnd)) {
    ::ShowWindow(hwnd, SW_RESTORE);
    return;
  }
  if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOW);
  ::SetForegroundWindow(hwnd);
}

void WindowImplBase::SetTaskbarTitle(const std::wstring& title) { ::SetWindowTextW(GetHWND(), title.c_str()); }

DWORD WindowImplBase::GetStyle() const { return ::GetWindowLongW(GetHWND(), GWL_STYLE) & ~WS_CAPTION; }

std::unique_ptr<Control> WindowImplBase::CreateControl(std::wstring_view) { return nullptr; }

void WindowImplBase::OnFinalMessage(HWND hwnd) {
  Window::OnFinalMessage(hwnd);
  DeleteSelf();
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool&) {
  const LifeToken alive = GetWeakFlag();
  ::SetWindowLongW(GetHWND(), GWL_STYLE, static_cast<LONG>(GetStyle()));
  Init(GetHWND());
  SetResourcePath(GetSkinFolder());

  const std::wstring skin = GetResourcePath() + GetSkinFile();
  const auto create_control = ToWeakCallback([this](std::wstring_view name) { return CreateControl(name); });
  std::unique_ptr<Control> root = WindowBuilder().Create(skin, create_control, this);
  if (!root) {
    ReportSkinFailure(skin);
    return kAbortCreation;
  }
  AttachRoot(GetShadow().AttachShadow(std::move(root)));
  InitWindow();
  if (alive.expired()) return kAbortCreation;

  if (const auto size = EstimateAutoSize()) ::MoveWindow(GetHWND(), 0, 0, size->cx, size->cy, FALSE);
  AttachSystemButtons();
  return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wparam, LPARAM, bool& handled) {
  // The default procedure would draw a native frame.
  return ::IsIconic(GetHWND()) ? PassOn(handled) : wparam == 0;
}

LRESULT WindowImplBase::OnWindowPosChanging(UINT, WPARAM, LPARAM lparam, bool& handled) {
  auto& position = *reinterpret_cast<WINDOWPOS*>(lparam);
  if (!::IsZoomed(GetHWND()) || !(position.flags & SWP_FRAMECHANGED)) return PassOn(handled);

  // Windows derives the maximised size on other monitors from the primary one's.
  if (const Monitor monitor = MonitorOf(GetHWND()); !monitor.primary) {
    position.x = monitor.workArea.left;
    position.y = monitor.workArea.top;
    position.cx = monitor.workArea.Width();
    position.cy = monitor.workArea.Height();
  }
  return PassOn(handled);
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lparam, bool&) {
  const Point point = ToClient(GetHWND(), UnpackPoint(lparam));
  const Rect area = ClientRectOf(GetHWND()).Deflated(GetShadowCorner());
  if (!::IsZoomed(GetHWND())) {
    if (const auto border = HitTestSizeBox(area, GetMetrics().sizeBox, point)) return *border;
  }
  const Control* const control = IsInCaption(area, GetMetrics().captionRect, point) ? FindControl(point) : nullptr;
  return control && !control->TakesCaptionClicks() ? HTCAPTION : HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lparam, bool& handled) {
  auto& info = *reinterpret_cast<MINMAXINFO*>(lparam);
  const Monitor monitor = MonitorOf(GetHWND());
  info.ptMaxPosition = ToNative(monitor.workArea.TopLeft() - monitor.bounds.TopLeft());
  info.ptMaxSize = {monitor.workArea.Width(), monitor.workArea.Height()};
  ApplyTrackLimit(GetMetrics().maxSize, GetShadowCorner(), info.ptMaxTrackSize);
  ApplyTrackLimit(GetMetrics().minSize, GetShadowCorner(), info.ptMinTrackSize);
  return PassOn(handled);
}

LRESULT WindowImplBase::OnDpiChanged(UINT, WPARAM wparam, LPARAM, bool& handled) {
  DpiManager::GetInstance().SetScaleFromDpi(LOWORD(wparam));
  GetShadow().OnDpiChanged();
  return PassOn(handled);
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& handled) {
  const Size round = GetMetrics().roundCorner;
  if (::IsIconic(GetHWND()) || round == Size{}) return PassOn(handled);

  const Size size = WindowRectOf(GetHWND()).GetSize();
  base::ScopedRegion region(::CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, round.cx, round.cy));
  // A region that Windows accepts is Windows' to delete.
  if (::SetWindowRgn(GetHWND(), region.get(), TRUE)) static_cast<void>(region.release());
  return PassOn(handled);
}

LRESULT WindowImplBase::OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool&) {
  if ((wparam & kSysCommandMask) != SC_CLOSE) return Window::HandleMessage(message, wparam, lparam);
  ::SendMessageW(GetHWND(), WM_CLOSE, 0, 0);
  return 0;
}

// There is no non-client area to measure or paint, and a double click on the caption does not maximise.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, bool&) { return 0; }
LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, bool&) { return 0; }
LRESULT WindowImplBase::OnNcLButtonDblClk(UINT, WPARAM, LPARAM, bool&) { return 0; }

// These are there to be overridden.
LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }
LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, bool& handled) { return PassOn(handled); }

bool WindowImplBase::OnSysButtonClick(EventArgs* event) {
  const std::wstring& name = event->sender->GetName();
  if (name == kCloseButton) {
    Close(kCloseButtonCode);
  } else if (name == kMinimizeButton) {
    ::SendMessageW(GetHWND(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (name == kMaximizeButton || name == kRestoreButton) {
    SetMaximized(name == kMaximizeButton);
  }
  return true;
}

void WindowImplBase::AttachSystemButtons() {
  for (const wchar_t* name : {kCloseButton, kMinimizeButton, kMaximizeButton, kRestoreButton}) {
    Control* const button = FindControl(name);
    if (!button || !button->IsButton()) continue;
    button->AddHandler(EventType::Click, ToWeakCallback([this](EventArgs* event) { return OnSysButtonClick(event); }));
  }
}

void WindowImplBase::SetMaximized(bool maximized) {
  const HWND hwnd = GetHWND();
  const ControlRef maximize = FindControl(kMaximizeButton);
  const ControlRef restore = FindControl(kRestoreButton);
  if (maximize && restore) {
    maximize->SetFadeVisible(!maximized);
    if (restore) restore->SetFadeVisible(maximized);
  }
  ::SendMessageW(hwnd, WM_SYSCOMMAND, maximized ? SC_MAXIMIZE : SC_RESTORE, 0);
}

void WindowImplBase::DeleteSelf() { const std::unique_ptr<WindowImplBase> self(this); }

}  // namespace ui
