// Button: a label that the keyboard can reach and press.
#pragma once

#include "ui/controls/label.h"

namespace ui {

// Raises EventType::Click, and EventType::Menu when its context menu is enabled.
template <typename Base>
class ButtonTemplate : public LabelTemplate<Base> {
 public:
  ButtonTemplate();

  bool IsButton() const override { return true; }
  bool GetTabStopFlag() const override { return this->IsKeyboardEnabled() && this->IsEnabled(); }
  void HandleEvent(EventArgs* event) override;
};

extern template class ButtonTemplate<Control>;
extern template class ButtonTemplate<Box>;

using Button = ButtonTemplate<Control>;
using ButtonBox = ButtonTemplate<Box>;

}  // namespace ui
