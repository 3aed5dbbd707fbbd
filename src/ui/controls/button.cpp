// Button: its keys and its context menu.
#include "ui/controls/button.h"

namespace ui {

template <typename Base>
ButtonTemplate<Base>::ButtonTemplate() {
  constexpr Rect kTextPadding{0, 0, 0, 5};
  this->SetTextStyle(this->GetTextStyle() | DT_CENTER | DT_VCENTER);
  this->SetTextPadding(kTextPadding);
}

template <typename Base>
void ButtonTemplate<Base>::HandleEvent(EventArgs* event) {
  const bool is_press_key = event->type == EventType::KeyDown && (event->key == VK_SPACE || event->key == VK_RETURN);
  if (is_press_key && this->IsKeyboardEnabled()) {
    this->Activate();
  } else if (event->type == EventType::InnerMenu) {
    if (this->IsContextMenuEnabled()) this->RaiseEvent(EventType::Menu, event->wParam, event->lParam);
  } else {
    LabelTemplate<Base>::HandleEvent(event);
  }
}

template class ButtonTemplate<Control>;
template class ButtonTemplate<Box>;

}  // namespace ui
