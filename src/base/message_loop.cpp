// The task queue of one thread.
#include "base/message_loop.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/default_message_pump.h"

namespace base {
namespace {

// Destroying a task may post another; this many rounds end a chain that would go on for ever.
constexpr int kMaxDeletionRounds = 100;

thread_local MessageLoop* current_loop = nullptr;

template <typename Item>
Item TakeFront(std::deque<Item>& queue) {
  Item item = std::move(queue.front());
  queue.pop_front();
  return item;
}

}  // namespace

bool MessageLoop::PendingTask::RunsAfter(const PendingTask& other) const {
  return std::tie(runTime, sequenceNumber) > std::tie(other.runTime, other.sequenceNumber);
}

MessageLoop::MessageLoop(LoopClock& clock)
    : MessageLoop(MessageLoopType::Default, std::make_unique<DefaultMessagePump>(clock)) {}

MessageLoop::MessageLoop(MessageLoopType type, std::unique_ptr<MessagePump> pump)
    : type_(type), pump_(std::move(pump)), proxy_(std::make_shared<MessageLoopProxy>(this)) {
  current_loop = this;
}

MessageLoop::~MessageLoop() {
  for (int round = 0; round < kMaxDeletionRounds; ++round) {
    if (!DeletePendingTasks()) break;
  }
  proxy_->DetachLoop();
  current_loop = nullptr;
}

MessageLoop* MessageLoop::Current() { return current_loop; }

void MessageLoop::PostTask(Task task) { PostDelayedTask(std::move(task), TimeDelta::zero()); }

void MessageLoop::PostDelayedTask(Task task, TimeDelta delay) {
  AddToIncomingQueue(std::move(task), delay, /*nestable=*/true);
}

void MessageLoop::PostNonNestableTask(Task task) { PostNonNestableDelayedTask(std::move(task), TimeDelta::zero()); }

void MessageLoop::PostNonNestableDelayedTask(Task task, TimeDelta delay) {
  AddToIncomingQueue(std::move(task), delay, /*nestable=*/false);
}

void MessageLoop::Run(WinMessagePump::Dispatcher* dispatcher) { RunWithState(/*quit_when_idle=*/false, dispatcher); }

void MessageLoop::RunUntilIdle() { RunWithState(/*quit_when_idle=*/true, nullptr); }

void MessageLoop::Quit() {
  if (runState_) runState_->quitReceived = true;
}

void MessageLoop::RunInternal(WinMessagePump::Dispatcher*) { pump_->Run(*this); }

bool MessageLoop::DoWork() {
  if (!nestableTasksAllowed_) return false;
  while (ReloadWorkQueue()) {
    PendingTask pending = TakeFront(workQueue_);
    if (pending.runTime) {
      AddToDelayedHeap(std::move(pending));
    } else if (RunOrDeferTask(std::move(pending))) {
      return true;
    }
  }
  return false;
}

bool MessageLoop::DoDelayedWork(std::optional<TimeTicks>& next_run_time) {
  next_run_time.reset();
  if (!nestableTasksAllowed_ || delayedHeap_.empty()) return false;

  // A backlog of overdue tasks is worked off with one reading of the clock.
  const TimeTicks run_time = *delayedHeap_.front().runTime;
  if (run_time > recentTime_) recentTime_ = pump_->GetClock().Now();
  if (run_time > recentTime_) {
    next_run_time = run_time;
    return false;
  }

  PendingTask pending = TakeEarliestDelayedTask();
  if (!delayedHeap_.empty()) next_run_time = delayedHeap_.front().runTime;
  // Deferring counts as work too: the next task may be due already.
  RunOrDeferTask(std::move(pending));
  return true;
}

bool MessageLoop::DoIdleWork() {
  if (runState_->depth == 1 && !deferredQueue_.empty()) {
    RunTask(TakeFront(deferredQueue_));
    return true;
  }
  if (runState_->quitReceived) pump_->Quit();
  return false;
}

void MessageLoop::RunWithState(bool quit_when_idle, WinMessagePump::Dispatcher* dispatcher) {
  RunState state{.depth = runState_ ? runState_->depth + 1 : 1, .quitReceived = quit_when_idle};
  RunState* const outer = std::exchange(runState_, &state);
  const bool were_allowed = std::exchange(nestableTasksAllowed_, true);
  RunInternal(dispatcher);
  nestableTasksAllowed_ = were_allowed;
  runState_ = outer;
}

void MessageLoop::AddToIncomingQueue(Task task, TimeDelta delay, bool nestable) {
  std::optional<TimeTicks> run_time;
  if (delay != TimeDelta::zero()) run_time = pump_->GetClock().Now() + delay;

  // The pump is woken under the lock: once that is released, the task may run and end the loop.
  AutoLock guard(incomingLock_);
  incomingQueue_.push_back({.task = std::move(task), .runTime = run_time, .nestable = nestable});
  if (incomingQueue_.size() == 1) pump_->ScheduleWork();
}

// Takes the lock once for a whole batch of tasks. False when there are none.
bool MessageLoop::ReloadWorkQueue() {
  if (workQueue_.empty()) {
    AutoLock guard(incomingLock_);
    workQueue_.swap(incomingQueue_);
  }
  return !workQueue_.empty();
}

void MessageLoop::AddToDelayedHeap(PendingTask pending) {
  const uint64_t sequence_number = nextSequenceNumber_++;
  pending.sequenceNumber = sequence_number;
  delayedHeap_.push_back(std::move(pending));
  std::ranges::push_heap(delayedHeap_, &PendingTask::RunsAfter);

  const PendingTask& earliest = delayedHeap_.front();
  if (earliest.sequenceNumber == sequence_number) pump_->ScheduleDelayedWork(*earliest.runTime);
}

MessageLoop::PendingTask MessageLoop::TakeEarliestDelayedTask() {
  std::ranges::pop_heap(delayedHeap_, &PendingTask::RunsAfter);
  PendingTask pending = std::move(delayedHeap_.back());
  delayedHeap_.pop_back();
  return pending;
}

// True when the task ran.
bool MessageLoop::RunOrDeferTask(PendingTask pending) {
  if (!pending.nestable && runState_->depth > 1) {
    deferredQueue_.push_back(std::move(pending));
    return false;
  }
  RunTask(std::move(pending));
  return true;
}

void MessageLoop::RunTask(PendingTask pending) {
  nestableTasksAllowed_ = false;
  if (pending.task) pending.task();
  nestableTasksAllowed_ = true;
}

// False when there were none.
bool MessageLoop::DeletePendingTasks() {
  const bool had_tasks = ReloadWorkQueue() || !deferredQueue_.empty() || !delayedHeap_.empty();
  workQueue_.clear();
  deferredQueue_.clear();
  while (!delayedHeap_.empty()) TakeEarliestDelayedTask();
  return had_tasks;
}

}  // namespace base
