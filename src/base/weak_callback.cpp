// Callbacks that do nothing once their owner is gone.
#include "base/weak_callback.h"

#include <windows.h>

namespace base {
namespace {

// One lock for all objects: it is held for a few instructions, and a lock each would burden every
// control. It needs no construction or destruction, so static objects can rely on it.
class FlagGuard {
 public:
  FlagGuard() { ::AcquireSRWLockExclusive(&lock_); }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
  ~FlagGuard() { ::ReleaseSRWLockExclusive(&lock_); }

 private:
  static inline SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace

std::weak_ptr<WeakFlag> SupportWeakCallback::GetWeakFlag() const {
  FlagGuard guard;
  if (!weakFlag_) weakFlag_ = std::make_shared<WeakFlag>();
  return weakFlag_;
}

void SupportWeakCallback::DropWeakFlag() {
  FlagGuard guard;
  weakFlag_.reset();
}

}  // namespace base
