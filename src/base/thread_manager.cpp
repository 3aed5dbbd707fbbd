// The registry through which tasks are posted to a thread by its id.
#include "base/thread_manager.h"

#include <utility>

#include "base/message_loop.h"

namespace base {

ThreadManager& ThreadManager::GetInstance() {
  static ThreadManager instance;
  return instance;
}

bool ThreadManager::RegisterThread(LauncherThreadId id) {
  const MessageLoop* loop = MessageLoop::Current();
  if (static_cast<int>(id) < 0 || !loop) return false;

  ThreadManager& manager = GetInstance();
  AutoLock guard(manager.lock_);
  const LauncherThreadId current_id = CurrentThreadId();
  if (current_id != id) {
    if (current_id != LauncherThreadId::kNone || GetMessageLoopProxy(id)) return false;
    manager.threads_[id] = {.proxy = loop->GetProxy()};
  }
  ++manager.threads_[id].count;
  return true;
}

bool ThreadManager::UnregisterThread() {
  ThreadManager& manager = GetInstance();
  AutoLock guard(manager.lock_);
  const auto found = manager.threads_.find(CurrentThreadId());
  if (found == manager.threads_.end()) return false;
  if (--found->second.count == 0) manager.threads_.erase(found);
  return true;
}

LauncherThreadId ThreadManager::CurrentThreadId() {
  ThreadManager& manager = GetInstance();
  AutoLock guard(manager.lock_);
  for (const auto& [id, registration] : manager.threads_) {
    if (registration.proxy->IsOnTargetThread()) return id;
  }
  return LauncherThreadId::kNone;
}

std::shared_ptr<MessageLoopProxy> ThreadManager::GetMessageLoopProxy(LauncherThreadId id) {
  ThreadManager& manager = GetInstance();
  AutoLock guard(manager.lock_);
  const auto found = manager.threads_.find(id);
  // A loop that ended without unregistering holds its id no longer.
  if (found == manager.threads_.end() || !found->second.proxy->IsAttached()) return nullptr;
  return found->second.proxy;
}

bool ThreadManager::PostTask(LauncherThreadId id, Task task) {
  return PostDelayedTask(id, std::move(task), TimeDelta::zero());
}

bool ThreadManager::PostDelayedTask(LauncherThreadId id, Task task, TimeDelta delay) {
  const std::shared_ptr<MessageLoopProxy> proxy = GetMessageLoopProxy(id);
  return proxy && proxy->PostDelayedTask(std::move(task), delay);
}

void ThreadManager::PostRepeatedTask(LauncherThreadId id, const WeakCallback<Task>& task, TimeDelta delay, int times) {
  if (task.Expired() || (times <= 0 && times != kRepeatForever)) return;
  const int remaining = times == kRepeatForever ? times : times - 1;
  const auto run_and_repeat = [id, task, delay, remaining] {
    task();
    PostRepeatedTask(id, task, delay, remaining);
  };
  PostDelayedTask(id, run_and_repeat, delay);
}

}  // namespace base
