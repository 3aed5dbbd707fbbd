// A browser without a window: the control paints its frames and forwards its input.
#pragma once

#include <windows.h>

#include <optional>

#include "browser/bitmap_buffer.h"
#include "browser/cef_control_base.h"
#include "ui/core/message_filter.h"

namespace browser {

// Input is in cef_control_input.cpp.
class CefControl : public CefControlBase, public ui::IUIMessageFilter {
 public:
  ~CefControl() override;

  // Counts for the browsers that are created afterwards.
  void SetTransparentPainting(bool transparent) { transparentPainting_ = transparent; }

  void SetWindowAndParent(ui::Window* window, ui::Box* parent, bool init) override;
  void Init() override;
  void SetPos(ui::Rect rect) override;
  void SetFadeVisible(bool visible) override;
  void SetInternalVisible(bool visible) override;
  void Paint(ui::IRenderContext& context, const ui::Rect& dirty) override;
  void HandleEvent(ui::EventArgs* event) override;
  LRESULT MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void RecreateBrowser() override;
  // The tools are painted by `view`, which must be another CefControl.
  bool AttachDevTools(ui::Control* view) override;

 protected:
  void OnPaint(const CefBrowser& browser, CefPaintElement element, const PaintBuffer::Frame& frame) override;
  void OnPopupShow(const CefBrowser& browser, bool show) override;
  void OnPopupSize(const CefBrowser& browser, const CefRect& rect) override;

 private:
  CefWindowInfo GetWindowInfo() const;
  // Moves the message filter there; null removes it.
  void FilterMessagesOf(ui::Window* window);

  // Those that return a bool say whether the message ends here.
  bool ForwardMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void SendMouseMoveEvent(ui::Point point, WPARAM wparam);
  void SendMouseLeaveEvent();
  void SendButtonDownEvent(CefMouseButton button, ui::Point point, WPARAM wparam);
  void SendButtonUpEvent(CefMouseButton button, ui::Point point, WPARAM wparam);
  bool SendDoubleClickEvent(ui::Point point, WPARAM wparam);
  bool SendMouseWheelEvent(ui::Point screen_point, WPARAM wparam);
  bool SendKeyEvent(CefKeyEventType type, UINT message, WPARAM wparam, LPARAM lparam);
  bool KeepPageCursor(WPARAM wparam, LPARAM lparam);
  bool FollowsMouseAt(ui::Point point) const;
  ui::Point ScreenToClient(ui::Point point) const;
  CefMouseEvent MakeMouseEvent(ui::Point point, WPARAM wparam) const;

  CefBitmapBuffer viewBuffer_;
  CefBitmapBuffer popupBuffer_;
  CefRect popupRect_;  // In the view's coordinates; empty while no popup shows.
  bool transparentPainting_ = false;
  ui::Window* filteredWindow_ = nullptr;
  std::optional<CefMouseEvent> lastMouseMove_;  // While the page takes the mouse to be over it.
};

}  // namespace browser
