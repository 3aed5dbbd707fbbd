// The message loop of a thread that has windows.
#pragma once

#include "base/message_loop.h"

namespace base {

// Takes turns between window messages and tasks. WM_QUIT ends every run of it.
class UIMessageLoop final : public MessageLoop {
 public:
  explicit UIMessageLoop(LoopClock& clock = LoopClock::System());

 private:
  void RunInternal(WinMessagePump::Dispatcher* dispatcher) override;
};

}  // namespace base
