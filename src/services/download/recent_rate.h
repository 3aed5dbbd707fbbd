// The rate at which the bytes of a whole download have arrived over the last second.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "services/download/throttle.h"

// The rate of the whole download, not a sum of the transfers' own averages: those lag behind for as long as a transfer
// runs whenever the others of its wave start or end, and a transfer that ran beside four others would keep its fifth
// of the limit long after it ran alone.
class RecentRate {
 public:
  static constexpr std::chrono::seconds kWindow{1};

  struct Reading {
    int64_t bytesPerSecond;
    // The time that the reading covers: kWindow or more, or less while the first bytes are more recent.
    DownloadClock::duration span;
  };

  // Forgets what has arrived. The next bytes begin a new measure.
  void Restart() { marks_.clear(); }

  void Add(int64_t bytes, DownloadClock::time_point now) {
    // After a second without bytes, what came before says nothing about the transfers that follow.
    if (!marks_.empty() && now - marks_.back().time > kWindow) Restart();
    const int64_t total = (marks_.empty() ? 0 : marks_.back().total) + bytes;
    if (!marks_.empty() && marks_.back().time == now) {
      marks_.back().total = total;
    } else {
      marks_.push_back({now, total});
    }
    // The newest mark a window ago is kept: the rate is measured from it.
    while (marks_.size() > 1 && marks_[1].time <= now - kWindow) marks_.pop_front();
  }

  // The bytes since the newest mark that is a window old, or else since the first one, over the time since that mark.
  // The bytes of the mark itself arrived before its time. Empty before any time has passed.
  std::optional<Reading> Read(DownloadClock::time_point now) const {
    if (marks_.empty()) return std::nullopt;
    const Mark* from = &marks_.front();
    for (const Mark& mark : marks_) {
      if (mark.time <= now - kWindow) from = &mark;
    }
    const DownloadClock::duration span = now - from->time;
    if (span <= DownloadClock::duration::zero()) return std::nullopt;
    const int64_t bytes = marks_.back().total - from->total;
    return Reading{static_cast<int64_t>(bytes / std::chrono::duration<double>(span).count()), span};
  }

 private:
  // The bytes that had arrived by a time, counted from the first of the measure.
  struct Mark {
    DownloadClock::time_point time;
    int64_t total;
  };

  std::deque<Mark> marks_;
};
