// Waiting for a condition in place of a fixed time.
#pragma once

#include <chrono>
#include <functional>

namespace test {

// Reached only by a failing test, so it can allow for a very busy machine.
inline constexpr std::chrono::seconds kWaitLimit{60};

// Polls `condition` until it holds. False when `limit` passes first.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kWaitLimit);

// The same, calling RunPendingWork() between polls.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kWaitLimit);

// Runs the ready tasks of the calling thread's message loop, if it has one, and dispatches the
// thread's window messages. A WM_QUIT is discarded.
void RunPendingWork();

}  // namespace test
