// Progress, the speed estimate and the reported figures, on a clock that the test moves.
#include "services/download/transfer_stats.h"

#include <utility>
#include <vector>

#include "download_fixture.h"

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
      if (bytes_per_second > 0) stats.AddTransferredBytes(bytes_per_second * kPieceTime / 1s);
      stats.ShowSpeed();
    }
  }
}

// The speed is that of the whole download over the last second, whatever its transfers' own averages. A first reading
// waits half a second after the first bytes, and covers the time since them; the lowest speed is taken only from
// readings of a whole second.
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
      // After a second without bytes, the next ones start afresh and are not averaged with the stall.
      {"a stall, and the bytes after it",
       0,
       {{100'000, 1s}, {0, 2s}, {200'000, 1s}},
       {{9, 100'000}, {18, 49'000}, {0, 0}, {3, 200'000}},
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
  stats_.AddTransferredBytes(kGigabyte / 4);
  now_ += 500ms;
  stats_.AddTransferredBytes(kGigabyte / 4);
  stats_.ShowSpeed();
  stats_.ReportSpeed("done");
  stats_.ReportStats("17", "finish", true);
  EXPECT_THAT(host_.log, FieldsAre(5 * kGigabyte + kGigabyte / 2, 64 * kMegabyte, 108));
  stats_.ReportStats("22", "again", true);
  stats_.ResetStats();
  stats_.ReportStats("23", "no speed", false);

  EXPECT_THAT(host_.events, ElementsAre("done|64.000|0.500", "17|finish|64.000|0.500|8", "22|again|0.000|0.000|8",
                                        "23|no speed|0.000|0.000|0"));
}

}  // namespace
}  // namespace test
