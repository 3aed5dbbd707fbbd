// The message loop of a thread that also completes overlapped I/O.
#include "base/io_message_loop.h"

namespace base {

IOMessageLoop::IOMessageLoop(LoopClock& clock)
    : MessageLoop(MessageLoopType::IO, std::make_unique<WinIOMessagePump>(clock)) {}

bool IOMessageLoop::RegisterIOHandler(HANDLE file, IOHandler& handler) {
  return static_cast<WinIOMessagePump&>(GetPump()).RegisterIOHandler(file, handler);
}

}  // namespace base
