// The base of frameless windows that are built from a skin.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/core/window.h"

namespace ui {

// From Create on, the object owns itself: it is deleted after its native window's last message, or before a failing
// Create returns.
class WindowImplBase : public Window, public IUIMessageFilter {
 public:
  // Hands a new window over to itself and creates it, layered and titled with its class name. Null on failure.
  template <typename T>
  static T* Open(std::unique_ptr<T> window, HWND owner, DWORD style, DWORD ex_style = 0) {
    T* const opened = window.release();
    WindowImplBase* const base = opened;
    return base->Create(owner, base->GetWindowClassName().c_str(), style, ex_style) ? opened : nullptr;
  }

  std::wstring GetWindowClassName() const override = 0;
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD ex_style = 0, bool layered = true,
              const Rect& rect = kDefaultRect) override;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  LRESULT MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

  // Restores a minimised window; shows any other and brings it to the front.
  virtual void ActivateWindow();
  virtual void SetTaskbarTitle(const std::wstring& title);

 protected:
  // The skin's folder below the resource root, and its file there.
  virtual std::wstring GetSkinFolder() const = 0;
  virtual std::wstring GetSkinFile() const = 0;
  virtual std::wstring GetResourceId() const { return {}; }
  // The window style to use from WM_CREATE on.
  virtual DWORD GetStyle() const;
  // Is offered the skin's element names that are not built in.
  virtual std::unique_ptr<Control> CreateControl(std::wstring_view name);
  // Runs during Create, once the skin's controls are attached.
  virtual void InitWindow() {}

  void OnFinalMessage(HWND hwnd) override;

  // `handled` arrives true. A handler that clears it sends the message on to the controls and the default procedure.
  virtual LRESULT OnClose(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnDestroy(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcActivate(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcCalcSize(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnWindowPosChanging(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcPaint(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcLButtonDblClk(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcHitTest(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnGetMinMaxInfo(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseWheel(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseHover(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnDpiChanged(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnSize(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnChar(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  // Turns SC_CLOSE into WM_CLOSE.
  virtual LRESULT OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnKeyDown(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnKillFocus(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnSetFocus(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnLButtonDown(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnLButtonUp(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseMove(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);

  // Serves the buttons named "closebtn", "minbtn", "maxbtn" and "restorebtn".
  bool OnSysButtonClick(EventArgs* event);

 private:
  LRESULT OnCreate(UINT message, WPARAM wparam, LPARAM lparam, bool& handled);
  void AttachSystemButtons();
  void SetMaximized(bool maximized);
  void DeleteSelf();
};

}  // namespace ui
