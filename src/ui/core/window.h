// A native top-level window that hosts one tree of controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/scoped_handle.h"
#include "base/weak_callback.h"
#include "ui/core/control_ref.h"
#include "ui/core/handler_map.h"
#include "ui/core/message_filter.h"
#include "ui/core/shadow.h"
#include "ui/core/window_metrics.h"
#include "ui/resources/font_info.h"
#include "ui/resources/named_table.h"

namespace ui {

class IRenderContext;
class KeyboardRouter;
class PointerRouter;
class WindowPainter;

// Makes a window destroy the controls that were removed from its tree.
constexpr UINT kDelayedCleanupMessage = WM_APP + 1;

// A handler may destroy the window that calls it. Code that goes on after sending a message or an event therefore takes
// GetWeakFlag() first, and touches nothing once that has expired. UI thread only.
// window_native.cpp has the native window's life and messages, window.cpp the tree; painting and input are in window/.
class Window : public virtual base::SupportWeakCallback {
 public:
  static constexpr Rect kDefaultRect{};

  Window();
  // Takes a native window that still exists with it, without OnFinalMessage.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ---- The native window.

  virtual std::wstring GetWindowClassName() const { return {}; }
  // The class whose procedure gets the unhandled messages; none by default.
  virtual std::wstring GetSuperClassName() const { return {}; }
  virtual UINT GetClassStyle() const { return 0; }

  // Null on failure. The window never keeps a native caption.
  virtual HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD ex_style = 0, bool layered = true,
                      const Rect& rect = kDefaultRect);
  // Readies the window for painting and enters it in the list of windows. Call it on WM_CREATE.
  void Init(HWND hwnd);
  // Fades the window out and then posts WM_CLOSE with `code` as wParam. False when there is no native window.
  virtual bool Close(int code = 0);
  virtual void ShowWindow(bool show = true, bool take_focus = true);
  // Over the owner, or in the monitor's work area.
  void CenterWindow();

  // Null once the native window is gone.
  HWND GetHWND() const { return hwnd_; }
  WNDPROC GetPrevWndProc() const { return oldWindowProc_; }
  bool IsLayeredWindow() const { return layered_; }

  // ---- Messages.

  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Turns a message into events for the controls. When `handled` comes back false the window is still alive, and
  // the caller passes the message on.
  LRESULT RouteMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  void AddMessageFilter(IUIMessageFilter* filter);
  void RemoveMessageFilter(IUIMessageFilter* filter);
  // The window raises EventType::WindowClose after its last message.
  void AddHandler(EventType type, EventCallback callback) { eventHandlers_.Add(type, std::move(callback)); }

  // ---- The tree.

  // The old root lives until the next clean-up message. False for null, which leaves the window empty.
  bool AttachRoot(std::unique_ptr<Control> root);
  Control* GetRoot() const { return root_.get(); }

  // By exact name. Of several controls with one name, the last registered is found.
  Control* FindControl(std::wstring_view name) const;
  // Null too when the control is of another kind.
  template <typename T>
  T* FindControl(std::wstring_view name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  // The topmost control that takes the mouse at a client point.
  Control* FindControl(Point point) const;
  // Searches `parent` and everything below it, ignoring case.
  static Control* FindSubControlByName(Control* parent, std::wstring_view name);

  // Enters the names of a control and its descendants for FindControl.
  void RegisterNames(Control* control);
  // Drops every reference to a control that dies or leaves the window.
  void ForgetControl(Control* control);
  // Destroys the control once the message that is being handled is done.
  void AddDelayedCleanup(std::unique_ptr<Control> control);

  // False when the control is a member already.
  bool AddOptionGroup(std::wstring_view group, Control* control);
  // The members in the order of joining; null when there are none. Good until a member joins or leaves.
  const std::vector<Control*>* GetOptionGroup(std::wstring_view group) const;
  void RemoveOptionGroup(std::wstring_view group, Control* control);

  // ---- The skin.

  // The folder of the window's skin below the resource root. Unless it is empty it ends with a separator.
  const std::wstring& GetResourcePath() const { return resourcePath_; }
  void SetResourcePath(std::wstring_view path);

  // The window's own style classes. An unknown name gives no attributes.
  void AddClass(std::wstring_view name, std::wstring attributes) { classes_.Add(name, std::move(attributes)); }
  std::wstring GetClassAttributes(std::wstring_view name) const { return classes_.Get(name); }
  // The system's font for dialogs.
  static FontDescription GetDefaultFont();

  // The size of the content; the shadow is added. Resizes the native window only while there is no root.
  void SetInitSize(int cx, int cy, bool dpi_scale = true);
  WindowMetrics& GetMetrics() { return metrics_; }
  const WindowMetrics& GetMetrics() const { return metrics_; }
  Shadow& GetShadow() { return shadow_; }
  const Shadow& GetShadow() const { return shadow_; }
  // Zero on every side when there is no shadow.
  Rect GetShadowCorner() const { return shadow_.GetShadowCorner(); }

  // ---- Painting.

  // Asks for a repaint of a client rectangle, or of everything.
  void Invalidate(const Rect& rect);
  void Invalidate();
  // Asks for a layout pass before the next paint.
  void NeedLayout();

  // Both are null before Init.
  HDC GetPaintDC() const { return paintDC_ ? paintDC_->get() : nullptr; }
  IRenderContext* GetRenderContext() const;

  // The opacity of a whole layered window, 0 to 255.
  int GetWindowAlpha() const;
  void SetWindowAlpha(int alpha);
  // A positive offset moves the picture left and up.
  Point GetRenderOffset() const;
  void SetRenderOffset(Point offset);

  // ---- Input.

  Control* GetFocusControl() const;
  // Null, or a control that is hidden, disabled or of another window, leaves no control with the focus.
  void SetFocusControl(Control* control);
  // Moves the focus to the next or previous tab stop, wrapping around. A forward move is dropped while a layout is
  // pending, so that a page which the program has just shown takes the focus from nobody. The Tab key always moves it.
  bool FocusNextTabControl(bool forward = true);

  // The control that gets the next key-up.
  Control* GetKeyControl() const;
  void SetKeyControl(Control* control);
  // Under the mouse; already the new control while the old one is told that the mouse has left.
  Control* GetPointedControl() const;
  Control* GetHoverControl() const;
  Control* GetPressedControl() const;
  // In client coordinates.
  Point GetLastMousePoint() const;

  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const;

 protected:
  // Follows WM_NCDESTROY. An override may end by deleting the object.
  virtual void OnFinalMessage(HWND hwnd);
  // Runs after the first layout of each root.
  virtual void ShowWindowWithFade();

  // The size that a root with an automatic width or height asks of the window.
  std::optional<Size> EstimateAutoSize() const;

 private:
  friend class WindowPainter;

  template <typename Value>
  using NameMap = std::map<std::wstring, Value, std::less<>>;

  static LRESULT CALLBACK OwnClassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK SuperclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT Dispatch(Window* window, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  bool RegisterWindowClass();
  void BindNativeWindow(HWND hwnd);
  HWND UnbindNativeWindow();
  std::optional<LRESULT> AskMessageFilters(UINT message, WPARAM wparam, LPARAM lparam);
  std::optional<LRESULT> Route(UINT message, WPARAM wparam, LPARAM lparam);
  void OnResized(WPARAM kind);
  void OnClosing();
  void DestroyRemovedControls();

  HWND hwnd_ = nullptr;
  WNDPROC oldWindowProc_ = &::DefWindowProcW;
  bool superclassed_ = false;
  bool layered_ = true;
  std::optional<base::ScopedWindowDC> paintDC_;

  const std::unique_ptr<WindowPainter> painter_;
  const std::unique_ptr<KeyboardRouter> keyboard_;
  const std::unique_ptr<PointerRouter> pointer_;
  Shadow shadow_;
  WindowMetrics metrics_;
  std::wstring resourcePath_;
  ClassTable classes_;
  HandlerMap eventHandlers_;
  std::vector<IUIMessageFilter*> messageFilters_;
  base::WeakCallbackFlag closeFlag_;

  NameMap<ControlRef> nameMap_;
  NameMap<std::vector<Control*>> optionGroups_;
  std::vector<std::unique_ptr<Control>> delayedCleanup_;
  bool cleanupPosted_ = false;
  std::unique_ptr<Control> root_;
};

}  // namespace ui
