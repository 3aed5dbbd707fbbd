// The rate at which the bytes of a whole download have arrived lately.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "services/download/throttle.h"

// The rate of the whole download, not a sum of the transfers' own averages: those lag behind for as long as a transfer
// runs whenever the others of its wave start or end, and a transfer that ran beside four others would keep its fifth
// of the limit long after it ran alone.
//
// Bytes are measured from one arrival to another, over whole gaps between them. A window that ended at an arbitrary
// moment would cut the gaps: bytes that come a few times a second under a low limit would read low, and a server that
// paces each connection by the second, sending all of a second's bytes at once, would have its burst in one window and
// none in the next.
class RecentRate {
 public:
  // A reading covers at least this much, once the bytes have come for that long.
  static constexpr std::chrono::seconds kWindow{1};
  // Nothing for this long is a stall: the rate is then 0, and the bytes that follow begin a new measure. It is longer
  // than the gaps of servers that pace by the second.
  static constexpr std::chrono::seconds kStall{3};

  struct Reading {
    int64_t bytesPerSecond;
    // The time that the reading covers: kWindow or more, or less while the first bytes are more recent.
    DownloadClock::duration span;
  };

  // Forgets what has arrived. The next bytes begin a new measure.
  void Restart() { marks_.clear(); }

  void Add(int64_t bytes, DownloadClock::time_point now) {
    if (!marks_.empty() && now - marks_.back().time >= kStall) Restart();
    const int64_t total = (marks_.empty() ? 0 : marks_.back().total) + bytes;
    // Bytes that come close together are one arrival, which keeps the marks of a second few however many pieces come.
    if (!marks_.empty() && now - arrivalStart_ < kOneArrival) {
      marks_.back() = {now, total};
    } else {
      marks_.push_back({now, total});
      arrivalStart_ = now;
    }
    // The newest arrival a window before this one is kept: the reading begins there.
    while (marks_.size() > 1 && marks_[1].time <= now - kWindow) marks_.pop_front();
  }

  // The bytes that came after the first arrival kept, up to the last, over the time between the two. The bytes of the
  // first arrival are left out, since they came over a gap before it that is not measured. A wait since the last
  // arrival counts once it is longer than any gap between the arrivals measured, and after kStall the rate is 0.
  // Empty until two arrivals have been seen, unless the first is followed by a stall.
  std::optional<Reading> Read(DownloadClock::time_point now) const {
    if (marks_.empty()) return std::nullopt;
    const Mark& last = marks_.back();
    const DownloadClock::duration waited = now - last.time;
    // A download whose first bytes came at once, and then nothing, is stalled too: without a figure, the panel would
    // keep what it showed last, or nothing once it is drawn afresh.
    if (waited >= kStall) return Reading{0, now - marks_.front().time};
    if (marks_.size() < 2) return std::nullopt;

    DownloadClock::duration longest_gap{};
    for (size_t i = 1; i < marks_.size(); ++i) longest_gap = std::max(longest_gap, marks_[i].time - marks_[i - 1].time);
    // Marks that follow the first within an eighth of the longest gap are one arrival with it: the bytes of a wave's
    // small files just before a server's first burst, or a burst that came in pieces. The reading begins after the
    // last of them, or it would count a burst that belongs to the gap before it.
    size_t begin = 0;
    while (begin + 2 < marks_.size() &&
           marks_[begin + 1].time - marks_.front().time <= longest_gap / kOneArrivalOfGap) {
      ++begin;
    }
    const Mark& first = marks_[begin];
    const DownloadClock::duration span =
        last.time - first.time + std::max(waited - longest_gap, DownloadClock::duration::zero());
    if (span <= DownloadClock::duration::zero()) return std::nullopt;
    const int64_t bytes = last.total - first.total;
    return Reading{static_cast<int64_t>(bytes / std::chrono::duration<double>(span).count()), span};
  }

 private:
  // The bytes that had arrived by a time, counted from the first of the measure.
  struct Mark {
    DownloadClock::time_point time;
    int64_t total;
  };

  static constexpr std::chrono::milliseconds kOneArrival{10};
  static constexpr int kOneArrivalOfGap = 8;

  std::deque<Mark> marks_;
  // When the bytes of the last mark began to come.
  DownloadClock::time_point arrivalStart_;
};
