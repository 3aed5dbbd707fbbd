// A recursive lock and its guard.
#pragma once

#include <windows.h>

namespace base {

// A critical section that spins briefly before it sleeps. Take it through AutoLock.
class Lock {
 public:
  Lock() { ::InitializeCriticalSectionAndSpinCount(&section_, kSpinCount); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() { ::DeleteCriticalSection(&section_); }

 private:
  friend class AutoLock;

  static constexpr DWORD kSpinCount = 2000;

  CRITICAL_SECTION section_;
};

class AutoLock {
 public:
  explicit AutoLock(Lock& lock) : lock_(lock) { ::EnterCriticalSection(&lock_.section_); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;
  ~AutoLock() { ::LeaveCriticalSection(&lock_.section_); }

 private:
  Lock& lock_;
};

}  // namespace base
