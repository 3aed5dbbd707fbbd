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
// It is the sum of the rates of the engine's lines, each measured from its own arrivals. A server that paces each
// connection by the second sends each one's bytes in a burst at its own moment of the second, by whatever its request
// took; the download as a whole sees a pattern of several bursts that no span of its arrivals covers whole at every
// phase, and bursts of two connections a few milliseconds apart look like one. One line's bursts simply repeat, so a
// reading from one of them to the next is true whatever the others do. So are the files that come one in each burst,
// each transfer ending with its burst. And a line whose transfer has ended, and whose files do not keep such a pace,
// counts the bytes of its last few seconds over them, so the figure follows a wave's end as those seconds' rate does,
// whether the bytes that go on come evenly, under the limit, or in bursts.
//
// Where the player's limit sets the pace, the lines take turns, and under a low limit each line's pieces come a second
// or so apart. When one of them ends, the others take its turns at once, but their own readings, which reach back over
// their gaps, follow only later, and the sum would dip by a tenth or more though the bytes kept to the limit. Those
// bytes come evenly as a whole, whichever line takes its turn, so while the whole download comes near the limit, the
// reading is that of the whole, measured as one line. Not where the lines read well below it: the bursts of
// connections that their server paces a little below the limit can make the whole read at the limit.
//
// A line's bytes are measured from one arrival to another, over whole gaps between them. A window that ended at an
// arbitrary moment would cut the gaps: bytes that come a few times a second under a low limit would read low, and a
// burst would be in one window and in none of the next. A line's marks go on across the transfers that it runs, as
// each of many small files may come in one or two arrivals; once it has no transfer and keeps no pace, it is measured
// over the last few seconds up to now.
//
// Worker thread only. Each line keeps the arrivals of a few seconds, at most one every hundredth of a second, and a
// reading walks them a few times: well under a millisecond, once a second.
class RecentRate {
 public:
  // A reading covers about this much, once the bytes have come for that long.
  static constexpr std::chrono::seconds kWindow{1};
  // A figure stays between kLowest and kHighest times the rate over this long. A reading of one window follows a
  // change soonest, but after a steep fall it would show the new rate while most of what came over the last seconds
  // came at the old one; held to this, the figure steps down over two seconds or so, and a reading that misjudged a
  // window could never be shown as a dip or a peak that did not come. The lowest is a little above half, as the
  // window shows whole units, which only ever lowers a figure, and the last bytes before a fall may come a little
  // earlier than their server's pace.
  static constexpr std::chrono::seconds kSteadyWindow{3};
  static constexpr double kLowest = 0.6;
  static constexpr double kHighest = 2;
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
  void Restart() {
    whole_.Restart();
    for (LineRate& line : lines_) line.Restart();
  }

  // Bytes that have arrived on a line. Its transfer runs until EndTransfer.
  void Add(size_t line, int64_t bytes, DownloadClock::time_point now) {
    if (line >= lines_.size()) lines_.resize(line + 1);
    lines_[line].Add(bytes, now);
    whole_.Add(bytes, now);
  }

  void EndTransfer(size_t line) {
    if (line < lines_.size()) lines_[line].EndTransfer();
  }

  // The sum of the lines' rates, or the rate of the whole while it comes to `limit` (bytes per second, 0 for none) or
  // nearly, between kLowest and kHighest times that rate over kSteadyWindow. A wait since a line's last arrival
  // counts once it is longer than any gap between its arrivals measured, and after kStall the line's rate is 0. Empty
  // until a line has seen two arrivals, unless the first is followed by a stall, and while a line whose transfer runs
  // has seen only one, for a little longer than a server's second: the figure would leave it out.
  std::optional<Reading> Read(DownloadClock::time_point now, int64_t limit = 0) const {
    if (whole_.empty()) return std::nullopt;
    const DownloadClock::duration age = now - whole_.first();
    const std::optional<Sum> lines = ReadLines(now, age);
    // Near the limit the whole is read first: under a low limit each line's pieces may come seconds apart, and a line
    // that had only one since its last stall would hold back every figure. The whole's own reading misjudges bursts
    // as much as any, so it is near only where the lines, which read bursts whole, do not say that they are well below
    // the limit, over the last second or over the steady window: a server that paces its connections a little below
    // the limit would otherwise be shown at the limit.
    if (limit > 0) {
      const auto comes_near = [limit](double rate) { return rate >= kNearTheLimit * static_cast<double>(limit); };
      const std::optional<LineRate::Part> whole = whole_.Read(now, kWindow, age);
      if (whole && comes_near(whole->bytesPerSecond) &&
          (!lines || comes_near(lines->rate) || comes_near(lines->steadyRate))) {
        const double steady = whole_.Read(now, kSteadyWindow, age)->bytesPerSecond;
        return Reading{static_cast<int64_t>(std::clamp(whole->bytesPerSecond, steady * kLowest, steady * kHighest)),
                       whole->span, age};
      }
    }
    if (!lines) return std::nullopt;
    const double figure = std::clamp(lines->rate, lines->steadyRate * kLowest, lines->steadyRate * kHighest);
    return Reading{static_cast<int64_t>(figure), lines->span, lines->measured};
  }

 private:
  // The arrivals of one line.
  class LineRate {
   public:
    // A rate, and the time that it covers: none when the line's bytes have left the reading.
    struct Part {
      double bytesPerSecond;
      DownloadClock::duration span;
    };

    bool empty() const { return marks_.empty(); }
    // Whether its transfer runs, its bytes have come for longer than a small file's pieces do, and its reading is one
    // from arrival to arrival that still counts.
    bool ReadsItsArrivals(DownloadClock::time_point now) const {
      return running_ && marks_.size() >= 2 && marks_.back().time - runningSince_ >= kLongTransfer &&
             now - marks_.back().time < kStall;
    }
    // The shortest and the longest gap between the arrivals kept of a line without a transfer whose bytes still
    // count: none for one with a transfer, or with fewer than two arrivals.
    struct Gaps {
      DownloadClock::duration shortest;
      DownloadClock::duration longest;
      size_t count = 0;
    };
    std::optional<Gaps> EndedGaps(DownloadClock::time_point now) const {
      if (running_ || marks_.size() < 2 || now - marks_.back().time >= kStall) return std::nullopt;
      return GapsSince(marks_.front().time);
    }
    // Whether a line without a transfer has gaps all alike, as when its files come one in each burst of a server's
    // pace, and the wait since its last arrival could still end in a gap like them: its files have not stopped
    // coming, nor come more seldom. Such a line is read from arrival to arrival, as one with a transfer is: its
    // bursts then read their rate whatever their phase, and whatever the pace of other lines, where a time that ends
    // now would hold one burst more or less as the phase turns. Once the wait is longer, its bytes are read over the
    // time up to now, and leave the reading as they grow older. So are those of every line without a transfer while
    // another that has had two arrivals keeps no pace, as while a server changes its pace: a line read from arrival
    // to arrival beside others read over a window, each one burst more or less, would leave their errors nothing to
    // cancel.
    bool Paced(DownloadClock::time_point now) const {
      if (!EndedGaps(now)) return false;
      // The pace is that of the steady window before the last arrival: a server that changes its pace is followed
      // once the gaps of the old one have left it, not only once they have left the marks kept.
      const Gaps gaps = *GapsSince(marks_.back().time - kSteadyWindow);
      // Two gaps tell a pace, as a wave's small files may come twice close together and then wait. One does when
      // it is long: a second would come only after the steady window, and beside a large file the figure would swing
      // by a burst until then. The gaps are those between files, longer than the pieces of one take to come.
      const bool told = gaps.count >= 2 || 2 * gaps.longest >= kSteadyWindow;
      return told && gaps.shortest >= kLongTransfer && gaps.shortest >= gaps.longest * kRegular &&
             (now - marks_.back().time) * kRegular <= gaps.shortest;
    }
    DownloadClock::time_point first() const { return marks_.front().time; }
    bool OneArrival() const { return marks_.size() == 1; }
    // A transfer that goes on after it counts as one that begins.
    void Restart() {
      marks_.clear();
      running_ = false;
    }
    void EndTransfer() { running_ = false; }

    void Add(int64_t bytes, DownloadClock::time_point now) {
      if (!marks_.empty() && now - marks_.back().time >= kStall) Restart();
      if (!running_) runningSince_ = now;
      running_ = true;
      const int64_t total = (marks_.empty() ? 0 : marks_.back().total) + bytes;
      // Bytes that come close together are one arrival, which keeps the marks of a second few however many pieces
      // come.
      if (!marks_.empty() && now - arrivalStart_ < kOneArrival) {
        marks_.back() = {now, total};
      } else {
        marks_.push_back({now, total});
        arrivalStart_ = now;
      }
      // The newest arrival a steady window before a reading's end is kept, and a window more for one that ends before
      // an arrival in progress.
      while (marks_.size() > 1 && marks_[1].time <= now - kSteadyWindow - kWindow) marks_.pop_front();
    }

    // The line's rate over about `window`: the bytes that came after the arrival that the reading begins at, up to
    // the one it ends at, over the time between the two. The bytes of the first arrival are left out, since they came
    // over a gap before it. Empty while its transfer runs and only one arrival has come, for up to the longest gap of
    // a server that paces by the second.
    // `ended` is the time up to now that a line without a transfer or a pace is read over; `paced` is false where a
    // line without a transfer is to be read so whatever its pace.
    std::optional<Part> Read(DownloadClock::time_point now, DownloadClock::duration window,
                             DownloadClock::duration ended, bool paced = true) const {
      const Mark& last = marks_.back();
      const DownloadClock::duration waited = now - last.time;
      // A line whose first bytes came at once, and then nothing, is stalled too.
      if (waited >= kStall) return Part{0, now - marks_.front().time};
      if (!running_ && !(paced && Paced(now))) return ReadEnded(now, ended);
      // Its bytes came over a wait before it, and those that follow may come a second or two later. Past that, it
      // has nothing to tell until it stalls.
      if (marks_.size() < 2) {
        if (waited < kLongestGap) return std::nullopt;
        return Part{0, {}};
      }
      const size_t end = End(now);
      const size_t begin = Begin(end, window);
      const DownloadClock::duration wait = end + 1 == marks_.size() ? waited : DownloadClock::duration::zero();
      const DownloadClock::duration span = marks_[end].time - marks_[begin].time +
                                           std::max(wait - LongestGap(begin, end), DownloadClock::duration::zero());
      if (span <= DownloadClock::duration::zero()) return Part{0, {}};
      return Part{(marks_[end].total - marks_[begin].total) / std::chrono::duration<double>(span).count(), span};
    }

   private:
    // The bytes that had arrived by a time, counted from the first of the measure.
    struct Mark {
      DownloadClock::time_point time;
      int64_t total;
    };

    static constexpr std::chrono::milliseconds kOneArrival{10};
    static constexpr int kOneArrivalOfGap = 8;
    // The longest gap between the bursts of a server that paces a connection by the second, or every two seconds.
    static constexpr std::chrono::milliseconds kLongestGap{2100};
    // The longest span of a pattern that repeats about once a second, a little more or less often.
    static constexpr std::chrono::milliseconds kLongestSecond{1500};
    // An arrival in progress follows a quiet time at least this long, and has lasted no longer.
    static constexpr std::chrono::milliseconds kQuietBefore{250};
    // A small file that comes in pieces has come whole within this.
    static constexpr std::chrono::milliseconds kLongTransfer{250};

    // The gaps that ended at `from` or after: none where no arrival after the first came then.
    std::optional<Gaps> GapsSince(DownloadClock::time_point from) const {
      std::optional<Gaps> gaps;
      for (size_t i = marks_.size() - 1; i > 0 && marks_[i].time >= from; --i) {
        const DownloadClock::duration gap = marks_[i].time - marks_[i - 1].time;
        if (!gaps) gaps = Gaps{gap, gap};
        gaps->shortest = std::min(gaps->shortest, gap);
        gaps->longest = std::max(gaps->longest, gap);
        ++gaps->count;
      }
      return gaps;
    }

    // A line without a transfer: the bytes that came on it `over` the time up to now. Its bytes leave the reading as
    // they grow older, so the figure follows the end of a wave as the rate of that time does. While the download is
    // younger than that time, the bytes of its first arrival are left out, as they are of every reading: they came
    // over the unknown time since their request.
    Part ReadEnded(DownloadClock::time_point now, DownloadClock::duration over) const {
      if (over <= DownloadClock::duration::zero()) return {0, {}};
      // Marks are kept for longer than a steady window, so every arrival within it is there, and the mark before the
      // first of them too, where there was one.
      size_t begin = 0;
      while (begin < marks_.size() && marks_[begin].time <= now - over) ++begin;
      const int64_t bytes = marks_.back().total - (begin == 0 ? 0 : marks_[begin - 1].total);
      // Its bytes have all left the reading: it has nothing to tell of that time, as no line may until it stalls.
      if (bytes == 0) return {0, {}};
      return {bytes / std::chrono::duration<double>(over).count(), over};
    }

    // The arrival that the reading ends at: the last, unless it came just now and began after a gap, with those that
    // followed it as closely. A server's burst may come in pieces on a busy machine; a reading that ended among them
    // would count some of a burst, where the one that it begins at is whole.
    size_t End(DownloadClock::time_point now) const {
      const DownloadClock::duration one_arrival = LongestGap(0, marks_.size() - 1) / kOneArrivalOfGap;
      if (now - marks_.back().time > one_arrival) return marks_.size() - 1;
      size_t first = marks_.size() - 1;
      while (first > 0 && marks_[first].time - marks_[first - 1].time <= one_arrival) --first;
      // Bytes that come all along, as under a limit, are not an arrival in progress. Nor are those after a quiet much
      // longer than the gaps of the last second before it, a pause of the bytes rather than the next burst, such as a
      // server's hiccup or a burst that it skipped: a reading that ended before it would leave the pause out, and show
      // the rate from before it. Only the gaps of that second count, or an earlier pause would let a later one
      // through. A reading that ended before one must have a gap before it to compare with.
      if (first < 2) return marks_.size() - 1;
      const DownloadClock::duration quiet = marks_[first].time - marks_[first - 1].time;
      size_t repeat = first - 1;
      while (repeat > 0 && marks_[repeat - 1].time >= marks_[first - 1].time - kLongestSecond) --repeat;
      if (marks_.back().time - marks_[first].time > kQuietBefore || quiet < kQuietBefore ||
          quiet > LongestGap(repeat, first - 1) * 3 / 2) {
        return marks_.size() - 1;
      }
      return first - 1;
    }

    // The arrival that a reading of `window` that ends at `last` begins at: the newest a window before it, or the
    // first kept. Marks that follow it within an eighth of the longest gap are one arrival with it: a burst that came
    // in pieces, or the bytes of the line's small file just before a server's first burst of its next. The reading
    // begins after the last of them, or it would count a burst that belongs to the gap before it.
    size_t Begin(size_t last, DownloadClock::duration window) const {
      const DownloadClock::time_point end = marks_[last].time;
      size_t begin = 0;
      while (begin + 1 < last && marks_[begin + 1].time <= end - window) ++begin;
      const DownloadClock::duration one_arrival = LongestGap(begin, last) / kOneArrivalOfGap;
      const DownloadClock::time_point start = marks_[begin].time;
      while (begin + 1 < last && marks_[begin + 1].time - start <= one_arrival) ++begin;
      return begin;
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
    bool running_ = false;
    // When the first bytes of its transfer came.
    DownloadClock::time_point runningSince_;
  };

  // The lines' rates added up, over kWindow and over kSteadyWindow.
  struct Sum {
    double rate = 0;
    double steadyRate = 0;
    // The shortest span of a line's reading.
    DownloadClock::duration span{};
    // Since the first arrival that a line keeps.
    DownloadClock::duration measured{};
  };

  // Empty while a line has nothing to tell yet, or no line's reading covers any time.
  std::optional<Sum> ReadLines(DownloadClock::time_point now, DownloadClock::duration age) const {
    const EndedTimes ended = EndedWindows(now);
    const DownloadClock::duration steady = std::min<DownloadClock::duration>(kSteadyWindow, age);
    Sum sum;
    std::optional<DownloadClock::duration> span;
    std::optional<DownloadClock::time_point> first;
    for (const LineRate& line : lines_) {
      if (line.empty()) continue;
      const std::optional<LineRate::Part> part =
          line.Read(now, kWindow, std::min(line.OneArrival() ? ended.firstArrival : ended.shared, age), ended.paced);
      if (!part) return std::nullopt;
      sum.rate += part->bytesPerSecond;
      sum.steadyRate += line.Read(now, kSteadyWindow, steady, ended.paced)->bytesPerSecond;
      if (part->span > DownloadClock::duration::zero()) span = std::min(span.value_or(part->span), part->span);
      first = std::min(first.value_or(line.first()), line.first());
    }
    if (!span) return std::nullopt;
    sum.span = *span;
    sum.measured = now - *first;
    return sum;
  }

  // The time that the lines without a transfer and without a pace are read over: their bytes, counted over a fixed
  // time, read their rate on average, however they came. It is one time for all of them, or those whose files came
  // last would be read over less than those whose came first.
  //  - Where the gaps of every line without a transfer are alike, and of one pace, it is a whole number of them. Lines
  //    of two paces fit no such number: one at a second, read over a gap of one at a second and a quarter, would
  //    hold two of its bursts.
  //  - A line that has had only one arrival since a stall, as when a server skipped its bursts for a while or a
  //    connection joins others that it paces, holds one burst however long the time: where every line's gaps are
  //    alike, of one pace or not, it is read over a whole number of the longest, which shows its rate, or a little
  //    below it, where its pace is theirs. Over a window it would show twice its rate and then nothing until its pace
  //    is told.
  //  - Otherwise, while a line with a transfer is read from arrival to arrival, over a second or so, it is a window:
  //    readings of other times, added up, would count a wave's small files again beside the large one that follows.
  //  - Otherwise the lines' files come and end, as many small files do. Those whose bytes came often, as a stream of
  //    small files does, are read over a window too, so that the figure follows their end. Those whose files came
  //    seldom, each whole in one arrival at any moment of a wave that waits for the slowest of five, have no rhythm
  //    that a reading from arrival to arrival could follow: one that began at the arrival before a window ago would
  //    count the wait since it too, and read a tenth to a third low. Over a window they would read their rate only on
  //    average, from half of it to one and a half; so the time holds three of the longest gaps between their
  //    arrivals, up to the steady window.
  struct EndedTimes {
    DownloadClock::duration shared;
    // For a line with one arrival since a stall.
    DownloadClock::duration firstArrival;
    // Whether every line without a transfer that has had two arrivals keeps a pace, so that those lines are read
    // from arrival to arrival.
    bool paced = true;
  };
  EndedTimes EndedWindows(DownloadClock::time_point now) const {
    bool beside_arrivals = false;
    // The longest gap of all, and whether each line's gaps are alike and every line's longest nearly the same: one
    // pace, which a whole number of gaps fits. Lines of two paces fit no such number.
    DownloadClock::duration longest{};
    std::optional<DownloadClock::duration> shortest_longest;
    bool alike = true;
    bool paced = true;
    for (const LineRate& line : lines_) {
      beside_arrivals = beside_arrivals || line.ReadsItsArrivals(now);
      const std::optional<LineRate::Gaps> gaps = line.EndedGaps(now);
      if (!gaps) continue;
      paced = paced && line.Paced(now);
      longest = std::max(longest, gaps->longest);
      shortest_longest = std::min(shortest_longest.value_or(gaps->longest), gaps->longest);
      alike = alike && gaps->shortest >= gaps->longest * kRegular;
    }
    if (longest <= DownloadClock::duration::zero()) return {kWindow, kWindow, paced};
    const bool one_pace = alike && *shortest_longest >= longest * kSamePace;
    // Enough for a window, and beside no other reading three, as many as fit in the steady window, which is longer
    // than a gap, as a stall is.
    const int64_t fit = std::max<int64_t>(kSteadyWindow / longest, 1);
    const int64_t for_a_window = (kWindow + longest - DownloadClock::duration(1)) / longest;
    const DownloadClock::duration whole_gaps =
        longest * std::min<int64_t>(beside_arrivals ? for_a_window : std::max<int64_t>(kEndedGaps, for_a_window), fit);
    const DownloadClock::duration otherwise = beside_arrivals ? DownloadClock::duration(kWindow) : longest * kEndedGaps;
    const auto clamp = [](DownloadClock::duration time) {
      return std::clamp<DownloadClock::duration>(time, kWindow, kSteadyWindow);
    };
    const DownloadClock::duration shared = clamp(one_pace ? whole_gaps : otherwise);
    return {shared, alike ? clamp(whole_gaps) : shared, paced};
  }

  // How many of the longest gaps between the arrivals of the lines without a transfer their reading covers.
  static constexpr int kEndedGaps = 3;
  // A line whose gaps are all at least this part of its longest comes at a pace,
  static constexpr double kRegular = 0.8;
  // and lines whose longest gaps are all at least this part of the longest come at one.
  static constexpr double kSamePace = 0.95;
  // Below this part of the limit, the player's limit does not set the pace: the servers or the network do.
  static constexpr double kNearTheLimit = 0.9;

  // By the pool's line, as many as have had bytes.
  std::vector<LineRate> lines_;
  // All the bytes, as one line whose transfer runs all along.
  LineRate whole_;
};
