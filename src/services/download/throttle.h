// Lets something happen once a second at most.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

using DownloadClock = std::chrono::steady_clock;
// Reads the clock. Tests pass one that they move themselves.
using DownloadNow = std::function<DownloadClock::time_point()>;

class Throttle {
 public:
  // True the first time, and then whenever a second has gone by since it was last true.
  bool Pass(DownloadClock::time_point now) {
    if (!IsOpen(now)) return false;
    last_ = now;
    return true;
  }

  // Whether Pass would be true, without starting a second of waiting.
  bool IsOpen(DownloadClock::time_point now) const { return !last_ || now - *last_ >= std::chrono::seconds(1); }

  // Begins the second of waiting at `now`.
  void Restart(DownloadClock::time_point now) { last_ = now; }

 private:
  std::optional<DownloadClock::time_point> last_;
};
