// Delivers a window's mouse, touch and pen input, and keeps what is hovered, pressed and captured.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/core/control_ref.h"
#include "ui/core/window/tooltip.h"

namespace ui {

class Window;

// One device at a time holds a control: while it does, presses and moves of the others are ignored.
class PointerRouter {
 public:
  explicit PointerRouter(Window& window) : window_(window) {}

  // Gives a result when the message ends here.
  std::optional<LRESULT> Route(UINT message, WPARAM wparam, LPARAM lparam);
  // Ends the hover and every press, as the window closes.
  void LetGo();

  void Forget(const Control* control);
  void ForgetAll();

  Control* GetPointedControl() const { return pointedControl_.get(); }
  Control* GetHoverControl() const { return hoverControl_.get(); }
  Control* GetPressedControl() const { return pressedControl_.get(); }
  Point GetLastMousePoint() const { return lastMousePoint_; }

  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const { return mouseCaptured_; }

 private:
  // What a message contributes to an event.
  struct Input {
    Point point{};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    float pressure = 0;
  };

  void OnMouseMove(const Input& input);
  void OnButtonDown(EventType type, const Input& input);
  void OnButtonUp(EventType type, const Input& input);
  void OnWheel(WPARAM wparam, LPARAM lparam);
  void OnContextMenu(WPARAM wparam, LPARAM lparam);
  void OnMouseLeave();
  void OnKillFocus(const Input& input);
  bool OnMouseHover(const Input& input);
  bool OnSetCursor(WPARAM wparam, LPARAM lparam);
  void OnTouch(WPARAM wparam, LPARAM lparam);
  bool OnPointer(UINT message, WPARAM wparam, LPARAM lparam);

  // These run handlers. After false, or null, the caller stops: the window may be gone.
  bool Send(Control* target, EventType type, const Input& input);
  bool HandleMouseEnterLeave(const Input& input);
  Control* BeginPress(ControlRef& holder, Point point, bool take_focus);
  bool EndCapture();

  void TrackMouse();
  Control* FindOwnControl(Point point) const;

  Window& window_;
  Tooltip tooltip_;
  ControlRef pointedControl_;  // Under the mouse at the last look.
  ControlRef hoverControl_;    // Entered and not left.
  ControlRef pressedControl_;
  ControlRef touchControl_;
  ControlRef pointerControl_;
  Point lastMousePoint_;
  Point touchPoint_;
  bool mouseTracking_ = false;
  bool mouseCaptured_ = false;
};

}  // namespace ui
