// A pointer to a control that turns null when the control dies.
#pragma once

#include <utility>

#include "ui/core/control.h"

namespace ui {

class ControlRef {
 public:
  ControlRef() = default;
  ControlRef(Control* control) : control_(control) {
    if (control) alive_ = control->GetWeakFlag();
  }

  Control* get() const { return alive_.expired() ? nullptr : control_; }
  Control* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Gives the control and lets go of it.
  Control* Take() { return std::exchange(*this, {}).get(); }

 private:
  Control* control_ = nullptr;
  LifeToken alive_;
};

}  // namespace ui
