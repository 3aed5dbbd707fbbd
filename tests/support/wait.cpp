// Waiting for a condition in place of a fixed time.
#include "support/wait.h"

#include <windows.h>

#include "base/message_loop.h"

namespace test {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition comes before the deadline, so it is tried once even with a limit of zero. A slow
  // condition can overrun the limit.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::Sleep(1);
  }
  return true;
}

bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  return WaitUntil(
      [&condition] {
        // Runs before the first check too, so work that is already waiting can fulfil the
        // condition.
        RunPendingWork();
        return condition();
      },
      limit);
}

void RunPendingWork() {
  if (base::MessageLoop* loop = base::MessageLoop::Current()) loop->RunUntilIdle();

  MSG message;
  // The null window takes messages for all of this thread's windows, including those that arrive
  // during the loop.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace test
