// An operating-system thread whose body is a virtual function.
#include "base/thread.h"

#include <process.h>

namespace base {
namespace {

int ToSystemPriority(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::kLowest:
      return THREAD_PRIORITY_LOWEST;
    case ThreadPriority::kBelowNormal:
      return THREAD_PRIORITY_BELOW_NORMAL;
    case ThreadPriority::kHighest:
      return THREAD_PRIORITY_HIGHEST;
    case ThreadPriority::kTimeCritical:
      return THREAD_PRIORITY_TIME_CRITICAL;
    case ThreadPriority::kDefault:
      break;
  }
  return THREAD_PRIORITY_NORMAL;
}

}  // namespace

Thread::~Thread() { Join(); }

bool Thread::Create() {
  if (handle_) return false;

  // Suspended, so that the body finds its handle, id and priority in place.
  unsigned id = 0;
  handle_.reset(
      reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &Thread::ThreadEntry, this, CREATE_SUSPENDED, &id)));
  if (!handle_) return false;
  threadId_ = id;
  ::SetThreadPriority(handle_.get(), ToSystemPriority(priority_));
  ::ResumeThread(handle_.get());
  return true;
}

void Thread::Join() {
  if (!handle_) return;
  // A thread that cannot be waited for must still not outlive the object that it runs in.
  if (::WaitForSingleObject(handle_.get(), INFINITE) == WAIT_FAILED) {
    ::TerminateThread(handle_.get(), 0);
  }
  handle_.reset();
  threadId_ = 0;
}

unsigned __stdcall Thread::ThreadEntry(void* thread) {
  static_cast<Thread*>(thread)->Run();
  return 0;
}

}  // namespace base
