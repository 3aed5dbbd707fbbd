// Hands work to the engine's two threads.
#pragma once

#include <utility>

#include "base/thread_manager.h"

// Both drop the task and return false while their thread is not running.
inline bool PostToUi(base::Task task) {
  return base::ThreadManager::PostTask(base::LauncherThreadId::kUi, std::move(task));
}

inline bool PostToWorker(base::Task task) {
  return base::ThreadManager::PostTask(base::LauncherThreadId::kWorker, std::move(task));
}
