// The message loop of a thread that also completes overlapped I/O.
#pragma once

#include <windows.h>

#include "base/message_loop.h"
#include "base/win_io_message_pump.h"

namespace base {

class IOMessageLoop final : public MessageLoop {
 public:
  explicit IOMessageLoop(LoopClock& clock = LoopClock::System());

  // Has `handler` called on this loop for every request on `file` that passes an IOContext.
  bool RegisterIOHandler(HANDLE file, IOHandler& handler);
};

}  // namespace base
