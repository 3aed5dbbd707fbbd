// The message loop of a thread that has windows.
#include "base/ui_message_loop.h"

#include "base/win_ui_message_pump.h"

namespace base {

UIMessageLoop::UIMessageLoop(LoopClock& clock)
    : MessageLoop(MessageLoopType::UI, std::make_unique<WinUIMessagePump>(clock)) {}

void UIMessageLoop::RunInternal(WinMessagePump::Dispatcher* dispatcher) {
  static_cast<WinUIMessagePump&>(GetPump()).RunWithDispatcher(*this, dispatcher);
}

}  // namespace base
