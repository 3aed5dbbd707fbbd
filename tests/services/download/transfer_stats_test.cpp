// Progress, the speed estimate and the reported figures, on a clock that the test moves.
#include "services/download/transfer_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "download_fixture.h"
#include "services/download/rate_limiter.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int64_t kMegabyte = 1 << 20;
constexpr int64_t kGigabyte = 1 << 30;

class TransferStatsTest : public testing::Test {
 protected:
  RecordingHost host_;
  DownloadClock::time_point now_;
  TransferStats stats_{host_, [this] { return now_; }};
};

TEST_F(TransferStatsTest, BytesAreToldOnceASecondAndAtTheEndButNotWhilePaused) {
  stats_.SetTotalBytes(100);
  stats_.AddDoneBytes(10);
  now_ += 999ms;
  stats_.AddDoneBytes(10);
  now_ += 1ms;
  stats_.AddDoneBytes(-50);
  stats_.SetPaused(true);
  now_ += 5s;
  stats_.AddDoneBytes(40);
  stats_.SetPaused(false);
  stats_.AddDoneBytes(10);
  stats_.AddDoneBytes(50);
  EXPECT_THAT(host_.bytes, ElementsAre(Pair(100, 0), Pair(100, 10), Pair(100, 0), Pair(100, 50), Pair(100, 100)));
}

TEST_F(TransferStatsTest, TheLastBytesBeforeAStallAreToldOnceTheirSecondIsOver) {
  stats_.SetTotalBytes(100);
  stats_.AddDoneBytes(10);
  stats_.AddDoneBytes(20);
  for (const size_t reports : {2, 3, 3}) {
    stats_.ReportWithheldBytes();
    EXPECT_EQ(host_.bytes.size(), reports);
    now_ += 1s;
  }
  EXPECT_THAT(host_.bytes.back(), Pair(100, 30));
}

// Bytes arrive every hundredth of a second, and the speed is asked for after each piece.
struct Arrival {
  int64_t bytesPerSecond;
  DownloadClock::duration duration;
};

void Arrive(TransferStats& stats, DownloadClock::time_point& now, const std::vector<Arrival>& arrivals) {
  constexpr auto kPieceTime = 10ms;
  for (const auto& [bytes_per_second, duration] : arrivals) {
    for (DownloadClock::duration elapsed{}; elapsed < duration; elapsed += kPieceTime) {
      now += kPieceTime;
      if (bytes_per_second > 0) stats.AddTransferredBytes(0, bytes_per_second * kPieceTime / 1s);
      stats.ShowSpeed();
    }
  }
}

// The speed is that of the whole download over the last second, whatever its transfers' own averages. A first reading
// waits half a second after the first bytes, and covers the time since them; the lowest speed is taken only from
// readings of a whole second. Bytes come every hundredth of a second, so the bytes of the first are not counted.
TEST_F(TransferStatsTest, EstimateIsTheRateOfTheLastSecond) {
  constexpr int64_t kTotal = 1'000'000;
  const struct {
    const char* name;
    int64_t limit;
    std::vector<Arrival> arrivals;
    std::vector<std::pair<int, int64_t>> shown;
    int64_t lowest;
    int64_t highest;
  } kCases[] = {
      {"steady", 0, {{100'000, 2s}}, {{9, 100'000}, {8, 100'000}}, 100'000, 100'000},
      {"a second after a change the rate is the new one",
       0,
       {{100'000, 1500ms}, {400'000, 2s}},
       {{9, 100'000}, {8, 103'000}, {1, 400'000}},
       103'000,
       400'000},
      // A figure stays within three fifths and twice the rate of the last three seconds, so after a fall to a tenth
      // it steps down to the new rate over them.
      {"after a steep fall the rate is the new one within three seconds",
       0,
       {{1'000'000, 3500ms}, {100'000, 4s}},
       {{0, 1'000'000}, {0, 1'000'000}, {0, 1'000'000}, {0, 991'000}, {0, 418'200}, {0, 238'200}, {0, 100'000}},
       100'000,
       1'000'000},
      // A wait counts once it is longer than the gaps between the bytes before it, so the figure falls during a
      // stall, and the stall is part of the figures until the bytes after it cover a second. The rise after it is
      // held to twice the rate over the stall until the bytes after it cover nearly three seconds.
      {"a short stall, and the bytes after it",
       0,
       {{100'000, 1s}, {0, 2s}, {200'000, 3s}},
       {{9, 100'000}, {13, 66'442}, {22, 39'759}, {19, 40'637}, {3, 172'079}, {1, 200'000}},
       39'759,
       200'000},
      // After three seconds without bytes the speed is 0, and the next bytes begin afresh.
      {"a long stall",
       0,
       {{100'000, 1s}, {0, 4s}, {200'000, 1s}},
       {{9, 100'000}, {13, 66'442}, {22, 39'759}, {31, 28'366}, {0, 0}, {3, 200'000}},
       0,
       200'000},
      // A server that stops for as long as a stall, and goes on: the figure falls while it waits, and the bytes
      // after it begin afresh.
      {"a stop of three seconds",
       0,
       {{100'000, 1s}, {0, 3s}, {200'000, 2s}},
       {{9, 100'000}, {13, 66'442}, {22, 39'759}, {31, 28'366}, {3, 200'000}, {2, 200'000}},
       28'366,
       200'000},
      // Bytes that came at once, as the first of a download may, and then nothing, are a stall too.
      {"one arrival and a long stall",
       0,
       {{100'000, 10ms}, {0, 4s}, {200'000, 1s}},
       {{0, 0}, {0, 0}, {3, 200'000}},
       0,
       200'000},
      {"no more than the limit", 90'000, {{100'000, 2s}}, {{10, 90'000}, {9, 90'000}}, 90'000, 90'000},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    RecordingHost host;
    TransferStats stats(host, [this] { return now_; });
    stats.SetSpeedLimit(test.limit);
    stats.SetTotalBytes(kTotal);
    Arrive(stats, now_, test.arrivals);
    EXPECT_EQ(host.speeds, test.shown);
    EXPECT_THAT(stats.extremes(), FieldsAre(test.lowest, test.highest, ""));
  }
}

// A dip that the player was shown is the lowest speed that the telemetry reports, whenever in the second it began,
// though the readings of a steady download may cover less than a second. It lasts long enough to be shown whole: a
// figure stays above three fifths of the rate of the last three seconds.
TEST_F(TransferStatsTest, TheLowestSpeedIsADipThatWasShown) {
  for (auto lead = 3000ms; lead < 4000ms; lead += 100ms) {
    SCOPED_TRACE(testing::Message() << "the dip after " << lead / 1ms << " ms");
    RecordingHost host;
    TransferStats stats(host, [this] { return now_; });
    stats.SetTotalBytes(100'000'000);
    Arrive(stats, now_, {{5'000'000, lead}, {500'000, 4s}, {5'000'000, 2s}});
    ASSERT_FALSE(host.speeds.empty());
    int64_t lowest_shown = host.speeds.back().second;
    for (const auto& [seconds_left, speed] : host.speeds) lowest_shown = std::min(lowest_shown, speed);
    EXPECT_LE(lowest_shown, 625'000);
    EXPECT_EQ(stats.extremes().minSpeed, lowest_shown);
  }
}

// A quiet of the bytes, such as a server's hiccup or a burst that it skips, counts when they go on: the first figure
// after it is no higher than the last one during it, whenever in the second the bytes go on. Where another quiet came
// a second before it, the last figure during the second may still be that of the bytes between them, and the first
// after it is held only to being well below the rate from before the quiets.
TEST_F(TransferStatsTest, AQuietCountsWhenTheBytesGoOn) {
  for (const bool twice : {false, true}) {
    for (const auto quiet : {300ms, 700ms, 1000ms, 1500ms, 2200ms, 2500ms}) {
      for (auto lead = 4000ms; lead < 5000ms; lead += 100ms) {
        SCOPED_TRACE(testing::Message() << (twice ? "two quiets" : "a quiet") << " of " << quiet / 1ms << " ms after "
                                        << lead / 1ms << " ms");
        RecordingHost host;
        TransferStats stats(host, [this] { return now_; });
        stats.SetTotalBytes(50'000'000);
        Arrive(stats, now_, {{1'000'000, lead}, {0, quiet}});
        if (twice) Arrive(stats, now_, {{1'000'000, 1s}, {0, quiet}});
        const size_t before = host.speeds.size();
        Arrive(stats, now_, {{100'000, 3s}});
        ASSERT_GT(before, 0u);
        ASSERT_GT(host.speeds.size(), before);
        if (twice) {
          EXPECT_LE(host.speeds[before].second, 900'000);
        } else {
          EXPECT_LE(host.speeds[before].second, host.speeds[before - 1].second);
        }
      }
    }
  }
}

TEST_F(TransferStatsTest, ALimitThatIsRemovedNoLongerCapsTheFigure) {
  stats_.SetTotalBytes(1'000'000);
  stats_.SetSpeedLimit(90'000);
  Arrive(stats_, now_, {{100'000, 1600ms}});
  stats_.SetSpeedLimit(0);
  Arrive(stats_, now_, {{100'000, 1s}});
  EXPECT_THAT(host_.speeds, ElementsAre(Pair(10, 90'000), Pair(9, 90'000), Pair(7, 100'000)));
}

// A figure shown, when, and the bytes that had arrived by then.
struct Shown {
  DownloadClock::duration at;
  int secondsLeft;
  int64_t speed;
  int64_t done;
};

// Moves the clock on by the worker's tick, lets `arrive` hand over the bytes of each tick through the function that it
// is given, for a line, and asks for the speed after each, as the engine's pump does. Gives the figures shown, with
// their times.
template <typename Arrive>
std::vector<Shown> FollowTicks(TransferStats& stats, const RecordingHost& host, DownloadClock::time_point& now,
                               DownloadClock::duration duration, const Arrive& arrive) {
  constexpr auto kTick = 2ms;
  std::vector<Shown> shown;
  int64_t done = 0;
  const DownloadClock::time_point start = now;
  const auto add = [&](size_t line, int64_t bytes) {
    stats.AddTransferredBytes(line, bytes);
    done += bytes;
  };
  while (now - start < duration) {
    now += kTick;
    arrive(now - start, add);
    stats.ShowSpeed();
    if (host.speeds.size() > shown.size())
      shown.push_back({now - start, host.speeds.back().first, host.speeds.back().second, done});
  }
  return shown;
}

// What one connection of a server that paces by the second sends: all of a second's bytes at once.
struct Bursts {
  static constexpr int kOwnLine = -1;

  int64_t bytes;
  DownloadClock::duration period;
  DownloadClock::duration first{};
  // When its file has ended.
  DownloadClock::duration end = DownloadClock::duration::max();
  // The engine's line that it comes on: by default one of its own, the one of its place in the list. Others on the
  // same line are the pieces of its bursts, or the files that the line carries before or after it.
  int line = kOwnLine;
};

// The figures shown while `connections` send their bursts for `duration`, and the rate at which those that send to the
// end do, for a download of twenty seconds at that rate.
struct BurstsShown {
  double rate;
  int64_t total;
  std::vector<Shown> shown;
  SpeedExtremes extremes;
};

BurstsShown ShowBursts(DownloadClock::time_point& now, const std::vector<Bursts>& connections,
                       DownloadClock::duration duration) {
  double rate = 0;
  for (const Bursts& each : connections) {
    if (each.end >= duration) rate += each.bytes / std::chrono::duration<double>(each.period).count();
  }
  const int64_t total = static_cast<int64_t>(rate * 20);
  RecordingHost host;
  TransferStats stats(host, [&now] { return now; });
  stats.SetTotalBytes(total);
  std::vector<DownloadClock::duration> next;
  std::vector<bool> ended(connections.size());
  for (const Bursts& each : connections) next.push_back(each.first);
  const auto line_of = [&](size_t i) {
    return connections[i].line == Bursts::kOwnLine ? i : static_cast<size_t>(connections[i].line);
  };
  std::vector<Shown> shown = FollowTicks(stats, host, now, duration, [&](DownloadClock::duration at, auto& add) {
    for (size_t i = 0; i < next.size(); ++i) {
      if (at >= next[i] && next[i] < connections[i].end) {
        add(line_of(i), connections[i].bytes);
        next[i] += connections[i].period;
      }
      // With its last bytes, as the engine's pool tells of them.
      if (next[i] >= connections[i].end && !ended[i]) {
        ended[i] = true;
        stats.EndTransfer(line_of(i));
      }
    }
  });
  return {rate, total, std::move(shown), stats.extremes()};
}

// The figures that the window shows from `from` on: each that stands at that moment or comes after it.
std::vector<Shown> ShownFrom(const std::vector<Shown>& shown, DownloadClock::duration from) {
  std::vector<Shown> standing;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i + 1 < shown.size() && shown[i + 1].at <= from) continue;
    standing.push_back(shown[i]);
  }
  return standing;
}

constexpr int64_t kBurst = 256 << 10;

// Each figure from the third second on is near the rate at which the bytes really come, and the time left is never
// 0 while more than a few seconds remain, though a connection may send nothing for a second.
TEST_F(TransferStatsTest, BytesThatArriveInBurstsAreCountedWhole) {
  const struct {
    const char* name;
    std::vector<Bursts> connections;
  } kCases[] = {
      {"one connection, a burst each second", {{kBurst, 1s}}},
      {"one that waits a second after each burst", {{kBurst, 1050ms}}},
      {"one a little faster than a second", {{kBurst, 950ms}}},
      {"one every two seconds", {{2 * kBurst, 2s}}},
      {"two connections", {{kBurst, 1050ms}, {kBurst, 1050ms, 400ms}}},
      {"two at the same moment", {{kBurst, 1s, 5ms}, {kBurst, 1s, 5ms}}},
      // The small files of the wave arrive just before the first burst, and the later bursts come a second after it.
      {"small files, and then bursts", {{5000, 100s, 0ms, 10ms, 0}, {kBurst, 990ms, 30ms, 100s, 0}}},
      {"small files, and then bursts in several pieces",
       {{5000, 100s, 0ms, 10ms, 0}, {kBurst / 2, 990ms, 30ms, 100s, 0}, {kBurst / 2, 990ms, 44ms, 100s, 0}}},
      {"five connections",
       {{kBurst, 1050ms},
        {kBurst, 1050ms, 200ms},
        {kBurst, 1050ms, 420ms},
        {kBurst, 1050ms, 610ms},
        {kBurst, 1050ms, 830ms}}},
      // A server that limits each request sends each a piece a tenth of a second; the small files of the wave end
      // within its first half second, and the large one goes on alone at its own pace.
      {"small files end beside a large one, each at the server's pace",
       {{kBurst / 10, 100ms, 3ms},
        {kBurst / 10, 100ms, 21ms, 300ms},
        {kBurst / 10, 100ms, 38ms, 400ms},
        {kBurst / 10, 100ms, 55ms, 450ms},
        {kBurst / 10, 100ms, 72ms, 500ms}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    const BurstsShown bursts = ShowBursts(now_, test.connections, 12s);
    EXPECT_GE(bursts.shown.size(), 9u);
    for (const Shown& each : ShownFrom(bursts.shown, 2s)) {
      EXPECT_GE(each.speed, 0.6 * bursts.rate) << "at " << each.at / 1ms << " ms";
      EXPECT_LE(each.speed, 1.6 * bursts.rate) << "at " << each.at / 1ms << " ms";
      EXPECT_GT(each.secondsLeft, 0) << "at " << each.at / 1ms << " ms";
    }
  }
}

// A wave starts its transfers together, and a server that paces each connection sends their bursts a little apart,
// by whatever the requests took. Whatever the offset between them, every figure from the fourth second on is near the
// rate at which they send, and so is the time left. One connection alone may burst more or less often than once a
// second. Connections that burst less often than every second and a half are told apart once they have done so twice;
// for them only the speed is held to it, as their figures come nearer its bounds, where the whole seconds shown of the
// time left may fall just outside.
TEST_F(TransferStatsTest, BurstsOfSeveralConnectionsCountWholeWhateverTheirPhase) {
  constexpr auto kDuration = 12s;
  struct Case {
    std::string name;
    std::vector<Bursts> connections;
    DownloadClock::duration from = 3s;
    bool timeLeft = true;
  };
  std::vector<Case> cases = {{"one, every quarter of a second", {{kBurst / 4, 250ms}}},
                             {"one, every two seconds", {{2 * kBurst, 2s}}}};
  for (int connections = 2; connections <= 5; ++connections) {
    for (const DownloadClock::duration period : {950ms, 1000ms, 1050ms, 1800ms}) {
      for (DownloadClock::duration offset{}; offset <= 500ms; offset += 10ms) {
        std::vector<Bursts> each;
        for (int i = 0; i < connections; ++i) each.push_back({kBurst, period, i * offset});
        cases.push_back({std::to_string(connections) + " every " + std::to_string(period / 1ms) + " ms, " +
                             std::to_string(offset / 1ms) + " ms apart",
                         std::move(each), period > 1500ms ? 5s : 3s, period <= 1500ms});
      }
    }
  }
  // A busy machine reads a burst in pieces, a few ticks apart, and a figure may be asked for between them.
  constexpr int kPieces = 4;
  constexpr auto kPieceGap = 14ms;
  for (int connections = 1; connections <= 3; ++connections) {
    for (const DownloadClock::duration period : {950ms, 1000ms, 1050ms}) {
      for (DownloadClock::duration offset{}; offset <= (connections > 1 ? 500ms : 0ms); offset += 10ms) {
        std::vector<Bursts> each;
        for (int i = 0; i < connections; ++i) {
          for (int piece = 0; piece < kPieces; ++piece)
            each.push_back({kBurst / kPieces, period, i * offset + piece * kPieceGap, 100s, i});
        }
        cases.push_back({std::to_string(connections) + " every " + std::to_string(period / 1ms) + " ms, " +
                             std::to_string(offset / 1ms) + " ms apart, in pieces",
                         std::move(each)});
      }
    }
  }
  double lowest = std::numeric_limits<double>::max();
  double highest = 0;
  for (const auto& [name, connections, from, time_left] : cases) {
    SCOPED_TRACE(name);
    const BurstsShown bursts = ShowBursts(now_, connections, kDuration);
    const std::vector<Shown> checked = ShownFrom(bursts.shown, from);
    EXPECT_GE(checked.size(), static_cast<size_t>((kDuration - from) / 1s - 1));
    for (const Shown& each : checked) {
      const double ratio = each.speed / bursts.rate;
      const double left = (bursts.total - each.done) / bursts.rate;
      lowest = std::min(lowest, ratio);
      highest = std::max(highest, ratio);
      EXPECT_TRUE(ratio >= 0.8 && ratio <= 1.25)
          << "shown " << each.speed << " of " << bursts.rate << " B/s at " << each.at / 1ms << " ms";
      EXPECT_TRUE(!time_left || (each.secondsLeft >= 0.8 * left && each.secondsLeft <= 1.25 * left))
          << each.secondsLeft << " s left shown at " << each.at / 1ms << " ms, where " << left << " s remain";
    }
  }
  RecordProperty("LowestPerMille", static_cast<int>(lowest * 1000));
  RecordProperty("HighestPerMille", static_cast<int>(highest * 1000));
  std::printf("shown against the rate: %.3f to %.3f\n", lowest, highest);
}

// Small files come evenly on four lines for three seconds, and end; then the first line carries a large file that its
// server paces at one burst a second, a little after them. The figure follows the fall from the first burst a second
// on, however soon after the small files it came: a reading that reached back into their bytes would count the even
// bytes with the first burst, and show the old rate, and half the time left.
TEST_F(TransferStatsTest, AFigureFollowsAFallToAFileThatItsServerPaces) {
  constexpr int64_t kSmallRate = 250'000;
  constexpr auto kTick = 2ms;
  constexpr int64_t kBurstBytes = 500'000;
  for (auto after = 0ms; after <= 300ms; after += 10ms) {
    SCOPED_TRACE(testing::Message() << "the first burst " << after / 1ms << " ms after the small files");
    std::vector<Bursts> lines;
    for (int line = 0; line < 4; ++line) lines.push_back({kSmallRate * kTick / 1s, kTick, {}, 3s, line});
    lines.push_back({kBurstBytes, 1s, 3s + after, 100s, 0});
    const BurstsShown bursts = ShowBursts(now_, lines, 9s);
    int checked = 0;
    for (const Shown& each : bursts.shown) {
      if (each.at < 4400ms) continue;
      ++checked;
      EXPECT_LE(each.speed, 600'000) << "at " << each.at / 1ms << " ms";
      EXPECT_GE(each.speed, 400'000) << "at " << each.at / 1ms << " ms";
    }
    EXPECT_GE(checked, 4);
  }
}

// Files that each come whole in one burst of their server's pace, on two lines beside a large file. One line's server
// skips a burst, so that its line starts again as after a stall, with one arrival and no pace yet: its burst is read
// over a gap of the other line, not over a second, which would show twice its rate and then nothing.
TEST_F(TransferStatsTest, FilesOneABurstAreNotShownAboveTheirRateWhenTheirServerGoesOnAfterASkippedBurst) {
  constexpr int64_t kFile = 300'000;
  constexpr auto kPace = 2s;
  std::vector<Bursts> lines;
  for (int line = 0; line < 2; ++line) {
    for (auto at = 300ms + line * 800ms; at < 20s; at += kPace) {
      if (line == 0 && at >= 10s && at < 12s) continue;
      lines.push_back({kFile, kPace, at, at + 1ms, line});
    }
  }
  lines.push_back({150'000, 1s, 550ms, 100s, 2});
  const BurstsShown bursts = ShowBursts(now_, lines, 20s);
  const double rate = 2 * kFile / 2.0 + 150'000;
  int checked = 0;
  for (const Shown& each : ShownFrom(bursts.shown, 12s)) {
    ++checked;
    EXPECT_LE(each.speed, 1.05 * rate) << "at " << each.at / 1ms << " ms";
  }
  EXPECT_GE(checked, 6);
  EXPECT_LE(bursts.extremes.maxSpeed, 1.05 * rate);
}

// Two connections whose server paces each by the second, their first bursts a few milliseconds apart and the later
// ones further. Each figure is their rate, and so is the lowest that the telemetry is given: bursts of two lines that
// came nearly together are not one burst of one line.
TEST_F(TransferStatsTest, TheLowestSpeedOfConnectionsThatBurstApartIsTheirRate) {
  constexpr int64_t kEach = 100'000;
  const BurstsShown bursts = ShowBursts(
      now_, {{kEach, 1s}, {kEach, 100s, 5ms, DownloadClock::duration::max(), 1}, {kEach, 1s, 1040ms, 100s, 1}}, 6s);
  ASSERT_GE(bursts.shown.size(), 4u);
  for (const Shown& each : bursts.shown) EXPECT_GE(each.speed, 180'000) << "at " << each.at / 1ms << " ms";
  EXPECT_GE(bursts.extremes.minSpeed, 180'000);
  EXPECT_LE(bursts.extremes.maxSpeed, 250'000);
}

// A download under the player's limit, on the test's clock, for a minute at that rate. The limiter lets the pieces
// through.
struct UnderALimit {
  UnderALimit(const DownloadClock::time_point& now, int64_t limit) : stats(host, [&now] { return now; }) {
    limiter.SetRate(limit);
    stats.SetSpeedLimit(limit);
    stats.SetTotalBytes(limit * 60);
  }

  RecordingHost host;
  TransferStats stats;
  RateLimiter limiter;
};

// Under the limit, the pieces that libcurl hands over pass one by one when the limit lets them; at a low limit a piece
// comes only a few times a second. The figures shown average to the rate that the bytes come at.
TEST_F(TransferStatsTest, TheMeanShownUnderALimitIsTheRateOfTheBytes) {
  constexpr int64_t kPiece = 16 << 10;
  constexpr auto kDuration = 20s;
  for (const int kilobytes_per_second : {100, 200, 500, 1024}) {
    SCOPED_TRACE(kilobytes_per_second);
    UnderALimit download(now_, kilobytes_per_second * int64_t{1020});
    RateLimiter& limiter = download.limiter;
    int64_t done = 0;
    const std::vector<Shown> shown =
        FollowTicks(download.stats, download.host, now_, kDuration, [&](DownloadClock::duration, auto& add) {
          for (; limiter.IsReady(now_); done += kPiece) {
            limiter.Consume(kPiece, now_);
            add(0, kPiece);
          }
        });
    ASSERT_GE(shown.size(), 15u);
    double sum = 0;
    for (const Shown& each : shown) sum += each.speed;
    const double real = done / std::chrono::duration<double>(kDuration).count();
    EXPECT_GE(sum / shown.size(), 0.95 * real);
    EXPECT_LE(sum / shown.size(), 1.05 * real);
  }
}

// Under a low limit the five lines take turns, and each line's pieces come about a second apart. The small files of
// the wave end one after another, and the large one takes their turns: the download's bytes keep to the limit, and so
// does every figure, though the readings of the lines that go on follow their new share only later.
TEST_F(TransferStatsTest, UnderALimitTheFigureKeepsToItWhenTheLinesOfAWaveEndOneAfterAnother) {
  constexpr int64_t kPiece = 16 << 10;
  constexpr int64_t kLimit = 100 * 1020;
  constexpr int64_t kSmall = 4 * kPiece;
  UnderALimit download(now_, kLimit);
  RateLimiter& limiter = download.limiter;
  std::vector<int64_t> received(5);
  size_t turn = 0;
  const auto arrive = [&](DownloadClock::duration, auto& add) {
    if (!limiter.IsReady(now_)) return;
    // The next line whose file goes on, as the pool wakes them. Line 0 carries the large file, and line i of the
    // others a file of i small ones.
    for (size_t tries = 0; tries < received.size(); ++tries, turn = (turn + 1) % received.size()) {
      if (turn == 0 || received[turn] < static_cast<int64_t>(turn) * kSmall) break;
    }
    limiter.Consume(kPiece, now_);
    add(turn, kPiece);
    received[turn] += kPiece;
    if (turn > 0 && received[turn] == static_cast<int64_t>(turn) * kSmall) download.stats.EndTransfer(turn);
    turn = (turn + 1) % received.size();
  };
  const std::vector<Shown> shown = FollowTicks(download.stats, download.host, now_, 12s, arrive);
  ASSERT_GE(shown.size(), 10u);
  for (const Shown& each : shown) {
    if (each.at < 2s) continue;
    EXPECT_GE(each.speed, 0.9 * kLimit) << "at " << each.at / 1ms << " ms";
  }
}

// Under the lowest limit that the settings take, with pieces so large that each line gets one only every few seconds,
// a figure still comes each second, at the limit: the lines' own readings would each have had a single piece since
// their last stall, and held back every figure.
TEST_F(TransferStatsTest, UnderALimitLargePiecesStillGiveAFigureEachSecond) {
  constexpr size_t kLines = 5;
  constexpr int64_t kPiece = 64 << 10;
  constexpr int64_t kLimit = 100 * 1020;
  constexpr auto kDuration = 20s;
  UnderALimit download(now_, kLimit);
  size_t turn = 0;
  const std::vector<Shown> shown =
      FollowTicks(download.stats, download.host, now_, kDuration, [&](DownloadClock::duration, auto& add) {
        if (!download.limiter.IsReady(now_)) return;
        download.limiter.Consume(kPiece, now_);
        add(turn, kPiece);
        turn = (turn + 1) % kLines;
      });
  const std::vector<Shown> checked = ShownFrom(shown, 3s);
  EXPECT_GE(checked.size(), static_cast<size_t>((kDuration - 3s) / 1s - 1));
  for (const Shown& each : checked) {
    EXPECT_GE(each.speed, 0.8 * kLimit) << "at " << each.at / 1ms << " ms";
  }
}

// Many small files, each of which comes in one arrival and ends its line's transfer, from the download's start: the
// first figure waits for bytes of half a second, and neither it nor any later one, nor the lowest that the telemetry
// is given, is a fraction of the rate that lines younger than a second would read over a whole one.
TEST_F(TransferStatsTest, ManySmallFilesShowTheirRateFromTheFirstFigure) {
  constexpr size_t kLines = 5;
  constexpr int64_t kFile = 50'000;
  constexpr auto kEvery = 100ms;
  constexpr double kRate = kLines * kFile / 0.1;
  RecordingHost host;
  TransferStats stats(host, [this] { return now_; });
  stats.SetTotalBytes(static_cast<int64_t>(kRate * 60));
  const std::vector<Shown> shown = FollowTicks(stats, host, now_, 6s, [&](DownloadClock::duration at, auto& add) {
    for (size_t line = 0; line < kLines; ++line) {
      const auto first = line * 20ms;
      if (at < first || (at - first) % kEvery != 0ms) continue;
      add(line, kFile);
      stats.EndTransfer(line);
    }
  });
  ASSERT_GE(shown.size(), 5u);
  EXPECT_GE(shown.front().at, 500ms);
  for (const Shown& each : shown) {
    EXPECT_GE(each.speed, 0.8 * kRate) << "at " << each.at / 1ms << " ms";
    EXPECT_LE(each.speed, 1.25 * kRate) << "at " << each.at / 1ms << " ms";
  }
  EXPECT_GE(stats.extremes().minSpeed, 0.8 * kRate);
}

// A large file comes evenly on one line; at 3 s, small files come on the others, each whole in one or two arrivals,
// and end. The next figure counts their bytes once, with those of the large file, over the second
// before it, and no figure, nor the highest that the telemetry is given, counts them twice.
TEST_F(TransferStatsTest, SmallFilesThatComeLateInFewArrivalsCountOnce) {
  constexpr int64_t kLarge = 1'000'000;
  const struct {
    const char* name;
    std::vector<std::pair<DownloadClock::duration, int64_t>> arrivals;  // on each of the other lines
    size_t lines;
  } kCases[] = {
      {"four files in one arrival each", {{0ms, 300'000}}, 4},
      {"one file in a small arrival and a large one", {{0ms, 1'000}, {20ms, 600'000}}, 1},
      {"one file in a large arrival and a small one", {{0ms, 600'000}, {20ms, 1'000}}, 1},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    int64_t late = 0;
    for (const auto& [after, bytes] : test.arrivals) late += bytes;
    const double rate = kLarge + static_cast<double>(late * test.lines);
    RecordingHost host;
    TransferStats stats(host, [this] { return now_; });
    stats.SetTotalBytes(100'000'000);
    const std::vector<Shown> shown = FollowTicks(stats, host, now_, 5s, [&](DownloadClock::duration at, auto& add) {
      if (at % 10ms == 0ms) add(0, kLarge / 100);
      for (size_t arrival = 0; arrival < test.arrivals.size(); ++arrival) {
        if (at != 3s + test.arrivals[arrival].first) continue;
        for (size_t line = 1; line <= test.lines; ++line) {
          add(line, test.arrivals[arrival].second);
          if (arrival + 1 == test.arrivals.size()) stats.EndTransfer(line);
        }
      }
    });
    // The first figure once the small files have come, within the second after them.
    const auto after = std::ranges::find_if(shown, [](const Shown& each) { return each.at > 3050ms; });
    ASSERT_NE(after, shown.end());
    EXPECT_LE(after->at, 4050ms);
    EXPECT_GE(after->speed, 0.8 * rate) << "at " << after->at / 1ms << " ms";
    for (const Shown& each : shown) EXPECT_LE(each.speed, 1.25 * rate) << "at " << each.at / 1ms << " ms";
    EXPECT_LE(stats.extremes().maxSpeed, 1.25 * rate);
  }
}

// One arrival of a download that the table below plays: bytes on a line at a moment, and whether the line's transfer
// ends with them, as the pool tells.
struct PatternArrival {
  DownloadClock::duration at;
  size_t line;
  int64_t bytes;
  bool ends = false;
};

// The arrivals of a download and the rate that they come at, which may step once to another.
struct Pattern {
  std::vector<PatternArrival> arrivals;
  double rate = 0;
  double rateAfter = 0;
  DownloadClock::duration step = DownloadClock::duration::max();
  int64_t limit = 0;
  // Files that come at random moments, so that their rate is only that of a long time: each figure is held to a wider
  // band, their mean not.
  bool random = false;
  // Whether the lowest and the highest that the telemetry is given are held to the rates.
  bool extremesHeld = true;
};

// Bursts of `bytes` every `period` from `first` until `until`, the last of which ends the line's transfer if `ends`.
void AddBursts(Pattern& pattern, size_t line, int64_t bytes, DownloadClock::duration period,
               DownloadClock::duration first, DownloadClock::duration until, bool ends = false) {
  for (auto at = first; at < until; at += period)
    pattern.arrivals.push_back({at, line, bytes, ends && at + period >= until});
}

// `rate` bytes a second, a piece each hundredth of a second.
void AddEven(Pattern& pattern, size_t line, double rate, DownloadClock::duration first, DownloadClock::duration until,
             bool ends = false) {
  constexpr auto kEvery = 10ms;
  AddBursts(pattern, line, static_cast<int64_t>(rate * kEvery / 1s), kEvery, first, until, ends);
}

// Waves of a file on each of five lines, each answered a random time between `soonest` and `latest` after the wave
// began, in `pieces` arrivals `apart`; the next wave begins once the slowest file of the last has come, as the
// engine's waves do. The rate is that of the whole download.
Pattern Waves(std::mt19937& random, DownloadClock::duration until, std::chrono::milliseconds soonest,
              std::chrono::milliseconds latest, int64_t bytes, int pieces,
              std::chrono::milliseconds apart = std::chrono::milliseconds(8)) {
  constexpr size_t kLines = 5;
  std::uniform_int_distribution<int> answer(static_cast<int>(soonest.count()), static_cast<int>(latest.count()));
  std::uniform_int_distribution<int> next_wave(1, 4);
  Pattern pattern{.random = true};
  DownloadClock::duration wave{};
  int64_t total = 0;
  while (wave < until) {
    DownloadClock::duration last = wave;
    for (size_t line = 0; line < kLines; ++line) {
      const auto at = wave + std::chrono::milliseconds(answer(random));
      for (int piece = 0; piece < pieces; ++piece) {
        pattern.arrivals.push_back({at + piece * apart, line, bytes / pieces, piece + 1 == pieces});
      }
      last = std::max(last, at + (pieces - 1) * apart);
      total += bytes / pieces * pieces;
    }
    wave = last + std::chrono::milliseconds(next_wave(random));
  }
  pattern.rate = total / std::chrono::duration<double>(wave).count();
  return pattern;
}

// How long the table below plays each pattern for.
constexpr auto kLength = 20s;

// Each pattern that a download's arrivals may take is played for twenty seconds, with the moments that a server or a
// network would choose drawn from three seeds. Every figure from the third second on, and from the third after a step,
// is near the rate that the bytes come at, and so is their mean; no figure more than three seconds after a step is
// more than a quarter off the new rate; and the lowest and the highest that the telemetry is given are those of the
// rates that came. Where files come at random moments, the rate of a second is not theirs, and each figure, and the
// telemetry's, is held only to a wider band.
TEST_F(TransferStatsTest, EachPatternOfArrivalsIsShownAtItsRate) {
  constexpr auto kSettled = 3s;
  using Make = std::function<Pattern(std::mt19937&)>;
  const auto between = [](std::mt19937& random, int lowest, int highest) {
    return std::chrono::milliseconds(std::uniform_int_distribution<int>(lowest, highest)(random));
  };
  std::vector<std::pair<std::string, Make>> rows = {
      {"even on one line",
       [](std::mt19937&) {
         Pattern pattern{.rate = 1e6};
         AddEven(pattern, 0, 1e6, 10ms, kLength);
         return pattern;
       }},
      {"even on five lines",
       [](std::mt19937&) {
         Pattern pattern{.rate = 1e6};
         for (size_t line = 0; line < 5; ++line) AddEven(pattern, line, 2e5, 10ms + line * 2ms, kLength);
         return pattern;
       }},
      {"two connections that their server paces below the player's limit",
       [](std::mt19937&) {
         Pattern pattern{.rate = 2 * 410'000 / 0.95, .limit = 1'000'000};
         AddBursts(pattern, 0, 410'000, 950ms, 5ms, kLength);
         AddBursts(pattern, 1, 410'000, 950ms, 155ms, kLength);
         return pattern;
       }},
      {"a stream of small files on five lines, each in four arrivals",
       [](std::mt19937&) {
         Pattern pattern{.rate = 1e6};
         for (size_t line = 0; line < 5; ++line) {
           int arrival = 0;
           for (auto at = 10ms + line * 8ms; at < kLength; at += 40ms) {
             pattern.arrivals.push_back({at, line, 8'000, ++arrival % 4 == 0});
           }
         }
         return pattern;
       }},
      {"small files answered after 0.1 to 0.7 s, each whole in one arrival",
       [](std::mt19937& random) { return Waves(random, kLength, 100ms, 700ms, 64 << 10, 1); }},
      {"small files answered after 0.1 to 0.7 s, each in four arrivals",
       [](std::mt19937& random) { return Waves(random, kLength, 100ms, 700ms, 64 << 10, 4); }},
      // As from a slow disk or a busy network: the pieces of a small file come 40 ms apart.
      {"small files answered after 0.1 to 1.1 s, each in three pieces",
       [](std::mt19937& random) { return Waves(random, kLength, 100ms, 1100ms, 64 << 10, 3, 40ms); }},
      {"small files answered after 0.1 to 0.7 s, five lines that do not wait for each other",
       [between](std::mt19937& random) {
         Pattern pattern{.random = true};
         int64_t total = 0;
         for (size_t line = 0; line < 5; ++line) {
           for (auto at = between(random, 100, 700); at < kLength; at += between(random, 100, 700)) {
             pattern.arrivals.push_back({at, line, 64 << 10, true});
             total += 64 << 10;
           }
         }
         pattern.rate = total / std::chrono::duration<double>(kLength).count();
         return pattern;
       }},
      // Falls and rises.
      {"a wave's end under a server's limit for each request",
       [between](std::mt19937& random) {
         Pattern pattern{.rate = 750'000, .rateAfter = 150'000, .step = 8s};
         for (size_t line = 0; line < 5; ++line) {
           AddBursts(pattern, line, 150'000, 1s, between(random, 20, 990), line < 4 ? pattern.step : kLength, line < 4);
         }
         return pattern;
       }},
      {"small files evenly, then one large file that its server paces",
       [](std::mt19937&) {
         Pattern pattern{.rate = 1e6, .rateAfter = 5e5, .step = 6s};
         int arrival = 0;
         for (auto at = 10ms; at <= pattern.step; at += 10ms, ++arrival) {
           pattern.arrivals.push_back(
               {at, static_cast<size_t>(arrival % 4), 10'000, arrival / 4 % 4 == 3 || at > 5960ms});
         }
         AddBursts(pattern, 4, 500'000, 1s, pattern.step, kLength);
         return pattern;
       }},
      {"five even lines, then one that its server paces",
       [between](std::mt19937& random) {
         Pattern pattern{.rate = 1e6, .rateAfter = 150'000, .step = 8s};
         for (size_t line = 0; line < 5; ++line) AddEven(pattern, line, 2e5, 10ms + line * 2ms, pattern.step, true);
         AddBursts(pattern, 0, 150'000, 1s, pattern.step + between(random, 0, 900), kLength);
         return pattern;
       }},
      {"one line that its server paces, then five even ones",
       [between](std::mt19937& random) {
         Pattern pattern{.rate = 200'000, .rateAfter = 1e6, .step = 8s};
         AddBursts(pattern, 0, 200'000, 1s, between(random, 20, 900), pattern.step, true);
         for (size_t line = 0; line < 5; ++line) AddEven(pattern, line, 2e5, pattern.step + line * 2ms, kLength);
         return pattern;
       }},
      {"three connections that their server paces, one of which ends",
       [between](std::mt19937& random) {
         Pattern pattern{.rate = 450'000 / 1.05, .rateAfter = 300'000 / 1.05, .step = 8s};
         for (size_t line = 0; line < 3; ++line) {
           AddBursts(pattern, line, 150'000, 1050ms, between(random, 20, 1000), line == 0 ? pattern.step : kLength,
                     line == 0);
         }
         return pattern;
       }},
      {"three connections paced a little faster than a second, two of which end",
       [between](std::mt19937& random) {
         Pattern pattern{.rate = 450'000 / 0.95, .rateAfter = 150'000 / 0.95, .step = 8s};
         for (size_t line = 0; line < 3; ++line) {
           AddBursts(pattern, line, 150'000, 950ms, between(random, 20, 900), line < 2 ? pattern.step : kLength,
                     line < 2);
         }
         return pattern;
       }},
  };
  for (const int64_t limit : {100'000, 300'000, 1'048'576}) {
    rows.emplace_back(
        "the player's limit at " + std::to_string(limit) + " B/s, pieces on five lines in turn",
        [limit](std::mt19937&) {
          constexpr int64_t kPiece = 16 << 10;
          Pattern pattern{.rate = static_cast<double>(limit), .limit = limit};
          const auto every = std::chrono::duration<double>(static_cast<double>(kPiece) / limit);
          size_t turn = 0;
          for (std::chrono::duration<double> at = 5ms; at < kLength; at += every, ++turn) {
            pattern.arrivals.push_back({std::chrono::duration_cast<DownloadClock::duration>(at), turn % 5, kPiece});
          }
          return pattern;
        });
  }
  rows.emplace_back("the player's limit, two of five lines ending", [](std::mt19937&) {
    constexpr int64_t kPiece = 16 << 10;
    constexpr int64_t kLimit = 300'000;
    Pattern pattern{.rate = kLimit, .rateAfter = kLimit, .step = 8s, .limit = kLimit};
    const auto every = std::chrono::duration<double>(static_cast<double>(kPiece) / kLimit);
    size_t turn = 0;
    for (std::chrono::duration<double> at = 5ms; at < kLength; at += every, ++turn) {
      const auto moment = std::chrono::duration_cast<DownloadClock::duration>(at);
      const size_t line = moment < pattern.step ? turn % 5 : 2 + turn % 3;
      pattern.arrivals.push_back(
          {moment, line, kPiece, moment < pattern.step && line < 2 && at + 5 * every >= pattern.step});
    }
    return pattern;
  });
  for (const int connections : {1, 2, 3, 5}) {
    for (const int apart : {0, 5, 20, 60, 150, 400}) {
      if (connections == 1 && apart > 0) continue;
      rows.emplace_back(
          std::to_string(connections) + " connections that their server paces, " + std::to_string(apart) + " ms apart",
          [connections, apart, between](std::mt19937& random) {
            const auto period = std::uniform_int_distribution<int>(0, 1)(random) ? 1000ms : 1050ms;
            const auto first = between(random, 20, 400);
            Pattern pattern{.rate = connections * 150'000 / std::chrono::duration<double>(period).count()};
            for (int line = 0; line < connections; ++line) {
              AddBursts(pattern, line, 150'000, period, first + line * std::chrono::milliseconds(apart), kLength);
            }
            return pattern;
          });
    }
  }
  // One of the last small files is answered late, so that its line's gap is longer than a second, and a large file
  // follows, in a burst a second, four a second or evenly: the lines that ended must not be read over a time that
  // counts the small files again beside the large file.
  for (const auto every : {1000ms, 250ms, 10ms}) {
    rows.emplace_back(
        "small files evenly, the last of one answered late, then one large file in pieces every " +
            std::to_string(every.count()) + " ms",
        [every](std::mt19937&) {
          Pattern pattern{.rate = 1e6, .rateAfter = 5e5, .step = 6s};
          int arrival = 0;
          for (auto at = 10ms; at <= pattern.step; at += 10ms, ++arrival) {
            const size_t line = arrival % 4;
            if (line == 3 && at > 4790ms && at < pattern.step) continue;
            pattern.arrivals.push_back({at, line, 10'000, arrival / 4 % 4 == 3 || at > 5960ms || at == 4790ms});
          }
          AddBursts(pattern, 4, 500'000 * every / 1s, every, pattern.step, kLength);
          return pattern;
        });
  }
  // Files that each come whole in one burst of their server's pace, so that each burst ends its line's transfer,
  // beside a large file that the same server paces, or alone. Their pace is known only once a line has had two
  // arrivals, and the first figures, which the telemetry takes its lowest and highest from, read a burst over the time
  // that the download has run: from a half to twice the rate.
  for (const auto period : {1200ms, 2000ms}) {
    rows.emplace_back("a connection whose files come one a burst every " + std::to_string(period.count()) +
                          " ms, beside a large file",
                      [period, between](std::mt19937& random) {
                        Pattern pattern{.rate = 150'000 / std::chrono::duration<double>(period).count() + 150'000,
                                        .extremesHeld = false};
                        for (auto at = between(random, 20, 1000); at < kLength; at += period) {
                          pattern.arrivals.push_back({at, 0, 150'000, true});
                        }
                        AddBursts(pattern, 1, 150'000, 1s, between(random, 20, 1000), kLength);
                        return pattern;
                      });
  }
  // Two servers of different paces, whose gaps no whole number fits, a fifth apart or a fifteenth.
  for (const auto& [faster, slower] : {std::pair{1000ms, 1200ms}, std::pair{2000ms, 2150ms}}) {
    for (const bool beside_large : {false, true}) {
      rows.emplace_back("files one a burst from servers pacing every " + std::to_string(faster.count()) + " and " +
                            std::to_string(slower.count()) + " ms" + (beside_large ? ", beside a large file" : ""),
                        [faster, slower, beside_large, between](std::mt19937& random) {
                          const auto per_second = [](double bytes, DownloadClock::duration period) {
                            return bytes / std::chrono::duration<double>(period).count();
                          };
                          Pattern pattern{.rate = per_second(300'000, faster) + per_second(100'000, slower) +
                                                  (beside_large ? 150'000 : 0),
                                          .extremesHeld = false};
                          for (auto at = between(random, 20, 1000); at < kLength; at += faster) {
                            pattern.arrivals.push_back({at, 0, 300'000, true});
                          }
                          for (auto at = between(random, 20, 1000); at < kLength; at += slower) {
                            pattern.arrivals.push_back({at, 1, 100'000, true});
                          }
                          if (beside_large) AddBursts(pattern, 2, 150'000, 1s, between(random, 20, 1000), kLength);
                          return pattern;
                        });
    }
  }
  // Five connections of one server, 20 ms apart, whose errors of phase would add up, and one of another.
  rows.emplace_back("files one a burst on five lines every 2000 ms, 20 ms apart, and on one every 2150 ms",
                    [between](std::mt19937& random) {
                      Pattern pattern{.rate = 5 * 150'000 + 300'000 / 2.15, .extremesHeld = false};
                      const auto first = between(random, 20, 2000);
                      for (size_t line = 0; line < 6; ++line) {
                        const auto period = line < 5 ? 2000ms : 2150ms;
                        for (auto at = line < 5 ? first + static_cast<int>(line) * 20ms : between(random, 20, 2000);
                             at < kLength; at += period) {
                          pattern.arrivals.push_back({at, line, 300'000, true});
                        }
                      }
                      return pattern;
                    });
  // As from a server whose bursts are late by up to a tenth of its pace.
  rows.emplace_back("files one a burst every 2 s on five lines, each up to 200 ms late, beside a large file",
                    [between](std::mt19937& random) {
                      Pattern pattern{.rate = 5 * 150'000 + 150'000, .extremesHeld = false};
                      for (size_t line = 0; line < 5; ++line) {
                        for (auto at = between(random, 20, 2000); at < kLength; at += 2s) {
                          pattern.arrivals.push_back({at + between(random, 0, 200), line, 300'000, true});
                        }
                      }
                      AddBursts(pattern, 5, 150'000, 1s, between(random, 20, 1000), kLength);
                      return pattern;
                    });
  for (const int connections : {1, 2}) {
    for (const auto period : {1200ms, 2000ms}) {
      rows.emplace_back(std::to_string(connections) + " connections whose files come one a burst, every " +
                            std::to_string(period.count()) + " ms",
                        [connections, period, between](std::mt19937& random) {
                          Pattern pattern{.rate = connections * 300'000 / std::chrono::duration<double>(period).count(),
                                          .extremesHeld = false};
                          for (int line = 0; line < connections; ++line) {
                            for (auto at = between(random, 20, 1000); at < kLength; at += period) {
                              pattern.arrivals.push_back({at, static_cast<size_t>(line), 300'000, true});
                            }
                          }
                          return pattern;
                        });
    }
  }
  for (const int connections : {1, 3}) {
    rows.emplace_back(std::to_string(connections) + " connections that their server paces, a burst every 2 s",
                      [connections, between](std::mt19937& random) {
                        Pattern pattern{.rate = connections * 150'000.0};
                        for (int line = 0; line < connections; ++line) {
                          AddBursts(pattern, line, 300'000, 2s, between(random, 20, 1900), kLength);
                        }
                        return pattern;
                      });
  }
  for (const int spread : {200, 500, 1000}) {
    rows.emplace_back("waves of five small files, each whole at a moment of " + std::to_string(spread) + " ms",
                      [spread](std::mt19937& random) {
                        return Waves(random, kLength, 5ms, std::chrono::milliseconds(spread - 5), 50'000, 1);
                      });
  }

  for (const auto& [name, make] : rows) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(name + ", seed " + std::to_string(seed));
      std::mt19937 random(seed);
      Pattern pattern = make(random);
      std::ranges::stable_sort(pattern.arrivals, {}, &PatternArrival::at);
      RecordingHost host;
      TransferStats stats(host, [this] { return now_; });
      stats.SetTotalBytes(int64_t{1} << 40);
      stats.SetSpeedLimit(pattern.limit);
      size_t next = 0;
      const std::vector<Shown> shown =
          FollowTicks(stats, host, now_, kLength, [&](DownloadClock::duration at, auto& add) {
            for (; next < pattern.arrivals.size() && pattern.arrivals[next].at <= at; ++next) {
              const PatternArrival& arrival = pattern.arrivals[next];
              add(arrival.line, arrival.bytes);
              if (arrival.ends) stats.EndTransfer(arrival.line);
            }
          });
      const double lowest_band = pattern.random ? 0.6 : 0.8;
      const double highest_band = pattern.random ? 1.6 : 1.25;
      int settled = 0;
      double sum = 0;
      std::optional<DownloadClock::duration> last_off;
      for (const Shown& each : shown) {
        const bool after = each.at >= pattern.step;
        const double rate = after ? pattern.rateAfter : pattern.rate;
        const double ratio = each.speed / rate;
        if (after && std::abs(ratio - 1) > 0.25) last_off = each.at;
        // After a fall no more came than before it.
        if (after && pattern.rateAfter < pattern.rate) {
          EXPECT_LE(each.speed, 1.05 * pattern.rate) << "at " << each.at / 1ms << " ms, after the fall";
        }
        if (each.at - (after ? pattern.step : DownloadClock::duration{}) < kSettled) continue;
        ++settled;
        sum += ratio;
        EXPECT_GE(ratio, lowest_band) << "at " << each.at / 1ms << " ms";
        EXPECT_LE(ratio, highest_band) << "at " << each.at / 1ms << " ms";
      }
      EXPECT_GE(settled, 10);
      if (settled == 0) continue;
      EXPECT_GE(sum / settled, 0.9);
      EXPECT_LE(sum / settled, 1.1);
      if (last_off) {
        EXPECT_LE(*last_off - pattern.step, kSettled) << "the last figure a quarter off the new rate";
      }
      if (!pattern.extremesHeld) continue;
      const bool steps = pattern.step != DownloadClock::duration::max();
      const double slowest = steps ? std::min(pattern.rate, pattern.rateAfter) : pattern.rate;
      const double fastest = steps ? std::max(pattern.rate, pattern.rateAfter) : pattern.rate;
      EXPECT_GE(stats.extremes().minSpeed / slowest, lowest_band);
      EXPECT_LE(stats.extremes().maxSpeed / fastest, pattern.random ? 2 : highest_band);
    }
  }
}

// A small file may arrive whole within one turn of the pump, before there is a figure to show.
TEST_F(TransferStatsTest, ADownloadThatEndsBeforeAnyFigureReportsWhatItMovedAndHowFast) {
  stats_.SetTotalBytes(200'000);
  now_ += 3ms;
  stats_.AddTransferredBytes(0, 200'000);
  stats_.ShowSpeed();
  EXPECT_THAT(host_.speeds, IsEmpty());
  stats_.ReportSpeed("done");
  stats_.ReportStats("17", "download_game_finish", true);
  // 200,000 bytes in 3 ms: 63.578 MiB/s, and 0.000186 GiB.
  EXPECT_THAT(host_.events, ElementsAre("done|63.578|0.000", "17|download_game_finish|63.578|0.000|0"));
  EXPECT_EQ(host_.log.downloadSize, 200'000);
  EXPECT_EQ(stats_.extremes().minSpeed, SpeedExtremes::kNoMinimum);
}

TEST_F(TransferStatsTest, NothingIsShownWhilePausedAndAResetStartsTheMeasureAfresh) {
  stats_.SetTotalBytes(1'000'000);
  stats_.SetCurrentFile("slow");
  Arrive(stats_, now_, {{100'000, 1600ms}});
  stats_.SetPaused(true);
  now_ += 5s;
  stats_.ShowSpeed();
  EXPECT_THAT(host_.speeds, ElementsAre(Pair(9, 100'000), Pair(8, 100'000)));
  EXPECT_THAT(stats_.extremes(), FieldsAre(100'000, 100'000, "slow"));

  stats_.SetPaused(false);
  stats_.ResetStats();
  EXPECT_THAT(stats_.extremes(), FieldsAre(SpeedExtremes::kNoMinimum, 0, ""));
  stats_.ReportSpeed("no speed yet");
  EXPECT_THAT(host_.events, IsEmpty());
  // Neither the bytes before the pause nor the pause itself count.
  Arrive(stats_, now_, {{200'000, 600ms}});
  EXPECT_THAT(host_.speeds.back(), Pair(3, 200'000));
  EXPECT_THAT(stats_.extremes(), FieldsAre(SpeedExtremes::kNoMinimum, 200'000, ""));
}

TEST_F(TransferStatsTest, ReportsCountOnlyWhatWasTransferredSinceTheLastOne) {
  stats_.ReportSpeed("done");
  stats_.ReportStats("17", "finish", true);
  EXPECT_THAT(host_.events, IsEmpty());

  host_.log.downloadTime = 100;
  stats_.AddExistingBytes(5 * kGigabyte);
  stats_.SetTotalBytes(8 * kGigabyte);
  now_ += 8400ms;
  stats_.AddTransferredBytes(0, kGigabyte / 4);
  now_ += 500ms;
  stats_.AddTransferredBytes(0, kGigabyte / 4);
  stats_.ShowSpeed();
  stats_.ReportSpeed("done");
  stats_.ReportStats("17", "finish", true);
  // Half a gigabyte in 8.9 s, of which the log keeps the whole seconds.
  EXPECT_THAT(host_.log, FieldsAre(5 * kGigabyte + kGigabyte / 2, kGigabyte / 2 * 10 / 89, 108));
  stats_.ReportStats("22", "again", true);
  stats_.ResetStats();
  stats_.ReportStats("23", "no speed", false);

  EXPECT_THAT(host_.events, ElementsAre("done|57.528|0.500", "17|finish|57.528|0.500|8", "22|again|0.000|0.000|8",
                                        "23|no speed|0.000|0.000|0"));
}

}  // namespace
}  // namespace test
