// The handle through which any thread posts to a message loop that may be gone.
#pragma once

#include "base/lock.h"
#include "base/task.h"
#include "base/time_delta.h"
#include "base/weak_callback.h"

namespace base {

class MessageLoop;

class MessageLoopProxy : public SupportWeakCallback {
 public:
  explicit MessageLoopProxy(MessageLoop* target) : target_(target) {}

  // Like MessageLoop's, but false, with the task dropped, once the loop is gone.
  bool PostTask(Task task);
  bool PostDelayedTask(Task task, TimeDelta delay);
  bool PostNonNestableTask(Task task);
  bool PostNonNestableDelayedTask(Task task, TimeDelta delay);

  bool IsAttached() const;
  bool IsOnTargetThread() const;

 private:
  friend class MessageLoop;

  bool Post(void (MessageLoop::*post)(Task, TimeDelta), Task&& task, TimeDelta delay);
  void DetachLoop();

  mutable Lock lock_;
  MessageLoop* target_;
};

}  // namespace base
