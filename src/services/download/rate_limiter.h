// Keeps a stream of bytes to a given rate.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "services/download/throttle.h"

// libcurl's own limit lets megabytes through between two checks, starts afresh with every small file and, when it is
// changed during a transfer, makes up for all that came before.
class RateLimiter {
 public:
  // 0: no limit.
  int64_t rate() const { return rate_; }
  void SetRate(int64_t bytes_per_second) {
    if (bytes_per_second != rate_) readyAt_ = {};
    rate_ = bytes_per_second;
  }

  bool IsReady(DownloadClock::time_point now) const { return now >= readyAt_; }

  void Consume(size_t bytes, DownloadClock::time_point now) {
    if (rate_ == 0) return;
    const DownloadClock::duration cost = DownloadClock::duration(std::chrono::seconds(bytes)) / rate_;
    readyAt_ = std::max(readyAt_, now - kMaxCredit) + cost;
  }

 private:
  // Unused time is kept for this long, so that a coarse tick does not lower the rate.
  static constexpr std::chrono::milliseconds kMaxCredit{100};

  int64_t rate_ = 0;
  DownloadClock::time_point readyAt_;
};
