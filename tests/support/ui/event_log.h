// Writes down what controls report, in order.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ui/core/control.h"

namespace test {

// Hears clicks, selections, menus, Return and scrolling, but no raw input.
class EventLog {
 public:
  // Watches every control with a name from `root` down.
  void Watch(ui::Control& root);
  // The events since the last call: "ok:click list:select(2,-1)". Parameters show when one of them is not 0.
  std::string Take() { return std::exchange(*text_, {}); }

 private:
  // Shared with the handlers, as the controls may outlive the log.
  const std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
};

}  // namespace test
