// What a thread does while its message loop runs: sleep, wake, and ask the loop for work.
#include "base/message_pump.h"

#include <algorithm>
#include <utility>

namespace base {

void MessagePump::Run(Delegate& delegate) {
  PumpState state{delegate};
  PumpState* const outer = std::exchange(state_, &state);
  DoRunLoop(state);
  state_ = outer;
}

void MessagePump::Quit() {
  if (state_) state_->shouldQuit = true;
}

void MessagePump::ScheduleDelayedWork(TimeTicks run_time) { delayedRunTime_ = run_time; }

DWORD MessagePump::GetCurrentDelay() const {
  if (!delayedRunTime_) return INFINITE;
  // Rounding down would turn the last fraction of a millisecond into a busy loop.
  const auto delay = std::chrono::ceil<std::chrono::milliseconds>(*delayedRunTime_ - clock_.Now());
  return static_cast<DWORD>(std::clamp<int64_t>(delay.count(), 0, INFINITE - 1));
}

bool MessagePump::RunDelayedWork() { return state_->delegate.DoDelayedWork(delayedRunTime_); }

// Events, tasks and delayed tasks take turns, one of each at a time, so that none starves.
void MessagePump::DoRunLoop(PumpState& state) {
  bool ran_task = true;
  while (true) {
    const bool had_event = ProcessNextEvent(ran_task);
    if (state.shouldQuit) return;
    ran_task = state.delegate.DoWork();
    if (state.shouldQuit) return;
    ran_task |= RunDelayedWork();
    if (state.shouldQuit) return;
    if (had_event || ran_task) continue;

    ran_task = state.delegate.DoIdleWork();
    if (state.shouldQuit) return;
    if (!ran_task) WaitForWork(GetCurrentDelay());
  }
}

}  // namespace base
