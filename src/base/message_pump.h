// What a thread does while its message loop runs: sleep, wake, and ask the loop for work.
#pragma once

#include <windows.h>

#include <optional>

#include "base/loop_clock.h"
#include "base/time_delta.h"

namespace base {

// Only ScheduleWork() may be called from another thread.
class MessagePump {
 public:
  // Each operation returns true when it did something, so that the pump must not sleep yet.
  class Delegate {
   public:
    virtual ~Delegate() = default;

    virtual bool DoWork() = 0;
    // Sets `next_run_time` to when the earliest remaining task is due, or to nothing.
    virtual bool DoDelayedWork(std::optional<TimeTicks>& next_run_time) = 0;
    virtual bool DoIdleWork() = 0;
  };

  explicit MessagePump(LoopClock& clock) : clock_(clock) {}
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;
  virtual ~MessagePump() = default;

  // Serves `delegate` until Quit(). Runs may nest, and Quit() ends the innermost.
  void Run(Delegate& delegate);
  void Quit();

  // Has DoWork() called soon.
  virtual void ScheduleWork() = 0;
  // Has DoDelayedWork() called at `run_time`, that of the task which is now the earliest.
  virtual void ScheduleDelayedWork(TimeTicks run_time);

  // The milliseconds until the delayed work is due, rounded up; INFINITE when there is none.
  DWORD GetCurrentDelay() const;

  LoopClock& GetClock() const { return clock_; }

 protected:
  // Handles one event of the pump's own source without waiting. False when there was none.
  // `tasks_may_remain` says that the delegate has not yet been seen to run out of tasks.
  virtual bool ProcessNextEvent(bool /*tasks_may_remain*/) { return false; }
  // Sleeps until ScheduleWork(), an event or the time-out.
  virtual void WaitForWork(DWORD timeout_ms) = 0;
  // Asks the delegate to run a task that is due.
  virtual bool RunDelayedWork();

  // Null outside a run.
  Delegate* GetDelegate() const { return state_ ? &state_->delegate : nullptr; }
  const std::optional<TimeTicks>& GetDelayedRunTime() const { return delayedRunTime_; }

 private:
  struct PumpState {
    Delegate& delegate;
    bool shouldQuit = false;
  };

  void DoRunLoop(PumpState& state);

  LoopClock& clock_;
  PumpState* state_ = nullptr;
  std::optional<TimeTicks> delayedRunTime_;
};

}  // namespace base
