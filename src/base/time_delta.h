// Spans of time and points on the loop clock.
#pragma once

#include <chrono>

namespace base {

// Coarser durations convert implicitly: pass std::chrono::milliseconds(500) as a delay.
using TimeDelta = std::chrono::microseconds;

// A reading of a LoopClock.
class LoopClock;
using TimeTicks = std::chrono::time_point<LoopClock, TimeDelta>;

}  // namespace base
