// A browser in a child window of the runtime's own, kept over the control's rectangle.
#pragma once

#include <windows.h>

#include "browser/cef_control_base.h"

namespace browser {

class CefNativeControl : public CefControlBase {
 public:
  ~CefNativeControl() override;

  // Null while there is no browser.
  HWND GetBrowserWindow() const { return GetBrowserHost().GetWindowHandle(); }

  void SetWindowAndParent(ui::Window* window, ui::Box* parent, bool init) override;
  void Init() override;
  void SetPos(ui::Rect rect) override;
  void SetFadeVisible(bool visible) override;
  void SetInternalVisible(bool visible) override;
  void HandleEvent(ui::EventArgs* event) override;

  void RecreateBrowser() override;
  // The tools get a top-level window; `view` is ignored.
  bool AttachDevTools(ui::Control* view) override;

 private:
  void ShowBrowserWindow(bool visible) const;
};

}  // namespace browser
