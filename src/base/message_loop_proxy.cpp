// The handle through which any thread posts to a message loop that may be gone.
#include "base/message_loop_proxy.h"

#include <utility>

#include "base/message_loop.h"

namespace base {

bool MessageLoopProxy::PostTask(Task task) { return PostDelayedTask(std::move(task), TimeDelta::zero()); }

bool MessageLoopProxy::PostDelayedTask(Task task, TimeDelta delay) {
  return Post(&MessageLoop::PostDelayedTask, std::move(task), delay);
}

bool MessageLoopProxy::PostNonNestableTask(Task task) {
  return PostNonNestableDelayedTask(std::move(task), TimeDelta::zero());
}

bool MessageLoopProxy::PostNonNestableDelayedTask(Task task, TimeDelta delay) {
  return Post(&MessageLoop::PostNonNestableDelayedTask, std::move(task), delay);
}

bool MessageLoopProxy::IsAttached() const {
  AutoLock guard(lock_);
  return target_ != nullptr;
}

bool MessageLoopProxy::IsOnTargetThread() const {
  AutoLock guard(lock_);
  return target_ && target_ == MessageLoop::Current();
}

// A refused task stays with the caller, so that its destructor does not run under the lock.
bool MessageLoopProxy::Post(void (MessageLoop::*post)(Task, TimeDelta), Task&& task, TimeDelta delay) {
  AutoLock guard(lock_);
  if (!target_) return false;
  (target_->*post)(std::move(task), delay);
  return true;
}

void MessageLoopProxy::DetachLoop() {
  AutoLock guard(lock_);
  target_ = nullptr;
}

}  // namespace base
