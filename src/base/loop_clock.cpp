// The monotonic clock by which delayed tasks fall due.
#include "base/loop_clock.h"

#include <windows.h>

#include <mmsystem.h>

#include <utility>

namespace base {

LoopClock& LoopClock::System() {
  static LoopClock clock(&::timeGetTime);
  return clock;
}

LoopClock::LoopClock(MillisecondCounter counter) : counter_(std::move(counter)) {}

TimeTicks LoopClock::Now() {
  constexpr std::chrono::milliseconds kCounterPeriod(int64_t{1} << 32);

  // Read under the lock: a reading that another thread overtook would look like a wrap.
  AutoLock guard(lock_);
  const uint32_t reading = counter_();
  if (reading < lastReading_) rollover_ += kCounterPeriod;
  lastReading_ = reading;
  return TimeTicks(rollover_ + std::chrono::milliseconds(reading));
}

}  // namespace base
