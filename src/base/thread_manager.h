// The registry through which tasks are posted to a thread by its id.
#pragma once

#include <map>
#include <memory>

#include "base/lock.h"
#include "base/message_loop_proxy.h"
#include "base/task.h"
#include "base/time_delta.h"
#include "base/weak_callback.h"

namespace base {

enum class LauncherThreadId { kNone = -1, kUi = 0, kWorker = 1 };

// Every operation may be called from any thread.
class ThreadManager {
 public:
  static constexpr int kRepeatForever = -1;

  static ThreadManager& GetInstance();

  // Makes the calling thread's message loop reachable under `id`. Fails for a negative id, for an
  // id that another thread holds, and on a thread that has no loop or holds another id.
  // Registrations are counted: the id is free again after as many calls of UnregisterThread().
  static bool RegisterThread(LauncherThreadId id);
  static bool UnregisterThread();

  // kNone when the calling thread is not registered.
  static LauncherThreadId CurrentThreadId();

  // Empty when no thread is registered under `id`.
  static std::shared_ptr<MessageLoopProxy> GetMessageLoopProxy(LauncherThreadId id);

  // False, and the task is dropped, when no loop is registered under `id`.
  static bool PostTask(LauncherThreadId id, Task task);
  static bool PostDelayedTask(LauncherThreadId id, Task task, TimeDelta delay);

  // Runs `task` `times` times, or until its owner is gone: first after `delay`, and then `delay`
  // after the end of each run.
  static void PostRepeatedTask(LauncherThreadId id, const WeakCallback<Task>& task, TimeDelta delay,
                               int times = kRepeatForever);

 private:
  struct Registration {
    std::shared_ptr<MessageLoopProxy> proxy;
    int count = 0;
  };

  ThreadManager() = default;

  Lock lock_;
  std::map<LauncherThreadId, Registration> threads_;
};

}  // namespace base
