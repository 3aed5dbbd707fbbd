// The rate at which the bytes of a whole download have arrived lately.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "services/download/throttle.h"

// The rate of the whole download, not a sum of the transfers' own averages: those lag behind for as long as a transfer
// runs whenever the others of its wave start or end, and a transfer that ran beside four others would keep its fifth
// of the limit long after it ran alone.
//
// Bytes are measured from one arrival to another, over whole gaps between them. A window that ended at an arbitrary
// moment would cut the gaps: bytes that come a few times a second under a low limit would read low, and a server that
// paces each connection by the second, sending all of a second's bytes at once, would have its burst in one window and
// none in the next.
//
// Which arrival the reading begins at matters as much. Each connection of such a server bursts at its own moment of
// the second, by whatever its request took, so the download's arrivals repeat a pattern of several bursts, a little
// more or less often than once a second. A reading is true when it covers whole repeats of that pattern, from one
// burst to the same connection's burst a repeat later; begun at the burst of another connection, it counts one burst
// too many or too few, which with two connections is half of the rate. The arrivals say nothing of the connections,
// but a span that covers whole repeats is steady: the bytes of every stretch of that length just before the reading's
// end are the same. So of the spans of one to two seconds or so that begin at an arrival, the reading takes the
// steadiest, against the arrivals of the span before it. When the bytes come evenly, as under the launcher's limit, all
// are as steady, and it takes the one nearest a second, which follows a change of the rate soonest.
//
// Worker thread only. It keeps the arrivals of a few seconds, at most one every hundredth of a second, so a reading
// weighs at most 135 spans by at most 210 stretches each, walking the marks once for each span: a few tenths of a
// millisecond at most, once a second, for a download whose bytes come all the time.
class RecentRate {
 public:
  // A reading covers about this much, once the bytes have come for that long.
  static constexpr std::chrono::seconds kWindow{1};
  // Nothing for this long is a stall: the rate is then 0, and the bytes that follow begin a new measure. It is longer
  // than the gaps of servers that pace by the second.
  static constexpr std::chrono::seconds kStall{3};

  struct Reading {
    int64_t bytesPerSecond;
    // The time that the reading covers: about kWindow, more after a stall or when the bytes come more seldom than
    // that, or less while the first bytes are more recent.
    DownloadClock::duration span;
    // How long ago the first of the arrivals kept came: how long the bytes have come for, up to a few seconds. A
    // reading may cover less than kWindow of a measure that is older.
    DownloadClock::duration measured;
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
    // Two of the longest spans are kept, to compare one with the one before it, and the newest arrival before them,
    // for a reading that ends up to a window ago.
    while (marks_.size() > 1 && marks_[1].time <= now - kWindow - 2 * kLongestSpan) marks_.pop_front();
  }

  // The bytes that came after the arrival that the reading begins at, up to the one it ends at, over the time between
  // the two. The bytes of the first arrival are left out, since they came over a gap before it. A wait since the last
  // arrival counts once it is longer than any gap between the arrivals measured, and after kStall the rate is 0. Empty
  // until two arrivals have been seen, unless the first is followed by a stall.
  std::optional<Reading> Read(DownloadClock::time_point now) const {
    if (marks_.empty()) return std::nullopt;
    const Mark& last = marks_.back();
    const DownloadClock::duration waited = now - last.time;
    // A download whose first bytes came at once, and then nothing, is stalled too: without a figure, the panel would
    // keep what it showed last, or nothing once it is drawn afresh.
    if (waited >= kStall) return Reading{0, now - marks_.front().time, now - marks_.front().time};
    if (marks_.size() < 2) return std::nullopt;

    const size_t end = End(now);
    const size_t begin = Begin(end);
    const Mark& first = marks_[begin];
    const DownloadClock::duration wait = end + 1 == marks_.size() ? waited : DownloadClock::duration::zero();
    const DownloadClock::duration span =
        marks_[end].time - first.time + std::max(wait - LongestGap(begin, end), DownloadClock::duration::zero());
    if (span <= DownloadClock::duration::zero()) return std::nullopt;
    const int64_t bytes = marks_[end].total - first.total;
    return Reading{static_cast<int64_t>(bytes / std::chrono::duration<double>(span).count()), span,
                   now - marks_.front().time};
  }

 private:
  // The bytes that had arrived by a time, counted from the first of the measure.
  struct Mark {
    DownloadClock::time_point time;
    int64_t total;
  };

  static constexpr std::chrono::milliseconds kOneArrival{10};
  static constexpr int kOneArrivalOfGap = 8;
  // The spans that a reading may cover. Servers that pace by the second repeat their pattern within these, also those
  // that send a connection's burst every two seconds, and a quarter of a second below a second leaves the reading of
  // evenly coming bytes as near a second as their pieces allow.
  static constexpr std::chrono::milliseconds kShortestSpan{750};
  static constexpr std::chrono::milliseconds kLongestSpan{2100};
  // The longest span of a pattern that repeats about once a second, a little more or less often.
  static constexpr std::chrono::milliseconds kLongestSecond{1500};
  // Spans whose rate strays this little more than the steadiest's, as a part of the rate of all the arrivals kept,
  // are as steady.
  static constexpr double kAsSteady = 0.05;
  // An arrival in progress follows a quiet time at least this long, and has lasted no longer.
  static constexpr std::chrono::milliseconds kQuietBefore{250};

  // The arrival that the reading ends at: the last, unless it came just now and began after a gap, with those that
  // followed it as closely. A server's bursts may come in pieces, and those of its connections, meant a little apart,
  // may come close together or in another order on a busy machine; a reading that ended among them would count
  // some of a repeat, where the one that it begins at is whole.
  size_t End(DownloadClock::time_point now) const {
    const DownloadClock::duration one_arrival = LongestGap(0, marks_.size() - 1) / kOneArrivalOfGap;
    if (now - marks_.back().time > one_arrival) return marks_.size() - 1;
    size_t first = marks_.size() - 1;
    while (first > 0 && marks_[first].time - marks_[first - 1].time <= one_arrival) --first;
    // Bytes that come all along, as under a limit, are not an arrival in progress. Nor are those after a quiet much
    // longer than the gaps of the pattern's last repeat before it, a pause of the bytes rather than a repeat, such as a
    // server's hiccup or a burst that it skipped: a reading that ended before it would leave the pause out, and show
    // the rate from before it. Only the gaps of that repeat count, or an earlier pause would let a later one through.
    // A reading that ended before one must have the spans of a pattern that repeats by the second to compare, or it
    // would be worse than one that counts part of the arrival.
    if (first < 2) return marks_.size() - 1;
    const DownloadClock::duration quiet = marks_[first].time - marks_[first - 1].time;
    size_t repeat = first - 1;
    while (repeat > 0 && marks_[repeat - 1].time >= marks_[first - 1].time - kLongestSecond) --repeat;
    if (marks_.back().time - marks_[first].time > kQuietBefore || quiet < kQuietBefore ||
        quiet > LongestGap(repeat, first - 1) * 3 / 2 ||
        marks_[first - 1].time - marks_.front().time < 2 * kLongestSecond) {
      return marks_.size() - 1;
    }
    return first - 1;
  }

  // The arrival that the reading begins at, for one that ends at `last`.
  size_t Begin(size_t last) const {
    struct Candidate {
      size_t mark;
      double unsteadiness;
    };
    std::vector<Candidate> steadiness;
    const DownloadClock::time_point end = marks_[last].time;
    // A span of kWindow must be among those compared, or a reading would cover less while its bytes are recent.
    const bool comparable = marks_.front().time <= end - 2 * kWindow;
    for (size_t i = last; comparable && i-- > 0 && end - marks_[i].time <= kLongestSpan;) {
      if (end - marks_[i].time < kShortestSpan) continue;
      if (const std::optional<double> unsteadiness = Unsteadiness(i, last)) steadiness.push_back({i, *unsteadiness});
    }
    if (!steadiness.empty()) {
      double steadiest = steadiness.front().unsteadiness;
      for (const Candidate& each : steadiness) steadiest = std::min(steadiest, each.unsteadiness);
      const double rate = static_cast<double>(marks_[last].total - marks_.front().total) /
                          std::chrono::duration<double>(end - marks_.front().time).count();
      std::optional<size_t> begin;
      const auto distance = [&](size_t mark) { return std::chrono::abs(end - marks_[mark].time - kWindow); };
      for (const Candidate& each : steadiness) {
        if (each.unsteadiness > steadiest + kAsSteady * rate) continue;
        if (!begin || distance(each.mark) < distance(*begin)) begin = each.mark;
      }
      return *begin;
    }

    // Until there is a span before to compare with, the reading begins at the newest arrival a window before the last.
    size_t begin = 0;
    while (begin + 1 < last && marks_[begin + 1].time <= end - kWindow) ++begin;
    // Marks that follow it within an eighth of the longest gap are one arrival with it: the bytes of a wave's small
    // files just before a server's first burst, or a first burst that came in pieces. The reading begins after the
    // last of them, or it would count a burst that belongs to the gap before it.
    const DownloadClock::duration one_arrival = LongestGap(begin, last) / kOneArrivalOfGap;
    const DownloadClock::time_point start = marks_[begin].time;
    while (begin + 1 < last && marks_[begin + 1].time - start <= one_arrival) ++begin;
    return begin;
  }

  // How far the rate of each stretch as long as the span from `begin` to `end_mark`, ending within that span, strays
  // from the span's own, on average, in bytes per second. Empty where the arrivals kept do not reach a span before
  // it. A rate, not a part of the span's bytes: after the rate falls, a span that reaches back into the fast bytes has
  // more of them to be a part of, and would seem the steadier, and the figure would follow the fall late.
  std::optional<double> Unsteadiness(size_t begin, size_t end_mark) const {
    const Mark& last = marks_[end_mark];
    const DownloadClock::duration span = last.time - marks_[begin].time;
    if (marks_.front().time > last.time - 2 * span) return std::nullopt;
    const int64_t bytes = last.total - marks_[begin].total;
    int64_t strayed = 0;
    int stretches = 0;
    // The stretches end ever earlier, so each of their ends is found by walking back from where the one before was.
    size_t at_end = end_mark;
    size_t at_start = begin;
    for (DownloadClock::duration back{}; back < span; back += kOneArrival, ++stretches) {
      const DownloadClock::time_point end = last.time - back;
      const int64_t stretch = TotalBy(end, at_end) - TotalBy(end - span, at_start);
      strayed += stretch > bytes ? stretch - bytes : bytes - stretch;
    }
    return static_cast<double>(strayed) / stretches / std::chrono::duration<double>(span).count();
  }

  // The bytes that had arrived by `time`, which is no earlier than the first mark kept. The times asked for only go
  // back, and `at` keeps the mark that the last one found, no earlier than the one sought.
  int64_t TotalBy(DownloadClock::time_point time, size_t& at) const {
    while (at > 0 && marks_[at].time > time) --at;
    return marks_[at].total;
  }

  // The longest gap between the arrivals from `begin` to `last`.
  DownloadClock::duration LongestGap(size_t begin, size_t last) const {
    DownloadClock::duration longest{};
    for (size_t i = begin + 1; i <= last; ++i) longest = std::max(longest, marks_[i].time - marks_[i - 1].time);
    return longest;
  }

  std::deque<Mark> marks_;
  // When the bytes of the last mark began to come.
  DownloadClock::time_point arrivalStart_;
};
