// The pump that waits on an I/O completion port.
#pragma once

#include <windows.h>

#include "base/scoped_handle.h"
#include "base/win_message_pump.h"

namespace base {

struct IOContext;

class IOHandler {
 public:
  virtual ~IOHandler() = default;

  // `error` is ERROR_SUCCESS, or the system's error code with a byte count of 0.
  virtual void OnIOCompleted(IOContext* context, DWORD bytes_transferred, DWORD error) = 0;
};

// What an overlapped request passes as its OVERLAPPED. A handler that goes away while a request is
// pending clears `handler` and releases the context from its std::unique_ptr; the pump then frees
// it when the request completes.
struct IOContext : OVERLAPPED {
  explicit IOContext(IOHandler* owner) : OVERLAPPED(), handler(owner) {}

  IOHandler* handler;
};

class WinIOMessagePump final : public WinMessagePump {
 public:
  explicit WinIOMessagePump(LoopClock& clock);

  // Routes the completions of a handle that was opened for overlapped I/O to `handler`.
  bool RegisterIOHandler(HANDLE file, IOHandler& handler);

  // Handles one completion or wake-up. False when none came in time.
  bool WaitForIOCompletion(DWORD timeout_ms);

 private:
  bool PostWakeUp() override;
  bool ProcessNextEvent(bool tasks_may_remain) override;
  void WaitForWork(DWORD timeout_ms) override;

  const ScopedHandle port_;
};

}  // namespace base
