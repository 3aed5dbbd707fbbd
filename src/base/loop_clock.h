// The monotonic clock by which delayed tasks fall due.
#pragma once

#include <cstdint>
#include <functional>

#include "base/lock.h"
#include "base/time_delta.h"

namespace base {

// Widens a 32-bit millisecond counter, which wraps after 49.7 days, into a clock that does not.
class LoopClock {
 public:
  using MillisecondCounter = std::function<uint32_t()>;

  // The clock over timeGetTime(), which a loop uses unless it is given another.
  static LoopClock& System();

  explicit LoopClock(MillisecondCounter counter);

  // Any thread may call it.
  TimeTicks Now();

 private:
  const MillisecondCounter counter_;
  Lock lock_;
  uint32_t lastReading_ = 0;
  std::chrono::milliseconds rollover_{0};
};

}  // namespace base
