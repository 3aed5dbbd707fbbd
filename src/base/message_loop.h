// The task queue of one thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/lock.h"
#include "base/loop_clock.h"
#include "base/message_loop_proxy.h"
#include "base/message_pump.h"
#include "base/task.h"
#include "base/time_delta.h"
#include "base/win_message_pump.h"

namespace base {

enum class MessageLoopType { Default, UI, IO };

// Created, run and destroyed on one thread, which has at most one loop. Tasks run one at a time:
// while one runs, even if it opens a modal dialog, the others wait, unless it calls Run() itself.
class MessageLoop : public MessagePump::Delegate {
 public:
  // A loop for tasks alone. See UIMessageLoop and IOMessageLoop for the others.
  explicit MessageLoop(LoopClock& clock = LoopClock::System());
  // Destroys the tasks that have not run.
  ~MessageLoop() override;

  // The calling thread's loop, or null.
  static MessageLoop* Current();

  // Any thread may post, but one that cannot be sure that the loop lives uses the proxy. Tasks
  // without delay run in the order of posting. A non-nestable task never runs in a nested run.
  void PostTask(Task task);
  void PostDelayedTask(Task task, TimeDelta delay);
  void PostNonNestableTask(Task task);
  void PostNonNestableDelayedTask(Task task, TimeDelta delay);

  // Runs tasks until Quit(). Only a UI loop uses `dispatcher`.
  void Run(WinMessagePump::Dispatcher* dispatcher = nullptr);
  // Runs what is ready now, and returns in place of sleeping.
  void RunUntilIdle();
  // Ends the innermost run once nothing more is ready. Does nothing outside a run.
  void Quit();

  MessageLoopType GetType() const { return type_; }
  const std::shared_ptr<MessageLoopProxy>& GetProxy() const { return proxy_; }

 protected:
  MessageLoop(MessageLoopType type, std::unique_ptr<MessagePump> pump);

  MessagePump& GetPump() const { return *pump_; }
  virtual void RunInternal(WinMessagePump::Dispatcher* dispatcher);

 private:
  struct PendingTask {
    Task task;
    std::optional<TimeTicks> runTime;  // Nothing means as soon as possible.
    bool nestable = true;
    uint64_t sequenceNumber = 0;  // Orders delayed tasks that are due at the same time.

    bool RunsAfter(const PendingTask& other) const;
  };

  struct RunState {
    int depth;
    bool quitReceived;
  };

  bool DoWork() override;
  bool DoDelayedWork(std::optional<TimeTicks>& next_run_time) override;
  bool DoIdleWork() override;

  void RunWithState(bool quit_when_idle, WinMessagePump::Dispatcher* dispatcher);
  void AddToIncomingQueue(Task task, TimeDelta delay, bool nestable);
  bool ReloadWorkQueue();
  void AddToDelayedHeap(PendingTask pending);
  PendingTask TakeEarliestDelayedTask();
  bool RunOrDeferTask(PendingTask pending);
  void RunTask(PendingTask pending);
  bool DeletePendingTasks();

  const MessageLoopType type_;
  const std::unique_ptr<MessagePump> pump_;
  const std::shared_ptr<MessageLoopProxy> proxy_;

  Lock incomingLock_;
  std::deque<PendingTask> incomingQueue_;

  // The rest belongs to the loop's own thread.
  std::deque<PendingTask> workQueue_;
  std::deque<PendingTask> deferredQueue_;
  std::vector<PendingTask> delayedHeap_;
  uint64_t nextSequenceNumber_ = 0;
  TimeTicks recentTime_;
  RunState* runState_ = nullptr;
  bool nestableTasksAllowed_ = true;
};

}  // namespace base
