// Keeps the bytes of all the transfers that run side by side to one rate.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "services/download/throttle.h"

// The player's limit is the rate of the whole download, so there is one of these for all the lines: whichever of them
// run, one alone or five, share it. libcurl's own limit is no help here. It belongs to one transfer, lets megabytes
// through between two checks, starts afresh with every small file and, when it is changed during a transfer, makes up
// for all that came before.
class RateLimiter {
 public:
  // 0: no limit.
  int64_t rate() const { return rate_; }
  // A new limit applies from now on: it neither pays off what the old one owed nor makes up for what it held back.
  void SetRate(int64_t bytes_per_second) {
    if (bytes_per_second != rate_) readyAt_ = {};
    rate_ = bytes_per_second;
  }

  // Whether the next bytes may pass.
  bool IsReady(DownloadClock::time_point now) const { return now >= readyAt_; }

  // Pays for bytes that have passed. They may cost more than was saved up: the next bytes then wait for longer.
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
