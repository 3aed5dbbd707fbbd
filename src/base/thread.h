// An operating-system thread whose body is a virtual function.
#pragma once

#include <windows.h>

#include <atomic>

#include "base/scoped_handle.h"

namespace base {

enum class ThreadPriority { kDefault, kLowest, kBelowNormal, kHighest, kTimeCritical };

class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Joins, but by then the derived class is gone: call Join() in its destructor.
  virtual ~Thread();

  // Starts Run() on a new thread. False when that fails or an earlier thread is not yet joined.
  bool Create();

  // Waits for the thread to end, if there is one. Never call it from the thread itself.
  void Join();

  // Takes effect at the next Create().
  void SetPriority(ThreadPriority priority) { priority_ = priority; }

  // The system's id of the thread; 0 when there is none.
  DWORD GetThreadId() const { return threadId_; }

 protected:
  virtual void Run() = 0;

  void SetThreadId(DWORD id) { threadId_ = id; }

 private:
  static unsigned __stdcall ThreadEntry(void* thread);

  ScopedHandle handle_;
  std::atomic<DWORD> threadId_ = 0;
  ThreadPriority priority_ = ThreadPriority::kDefault;
};

}  // namespace base
