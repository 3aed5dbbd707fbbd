// Progress, the speed estimate and the reported figures, on a clock that the test moves.
#include "services/download/transfer_stats.h"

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

TEST_F(TransferStatsTest, EstimateIsTheMeanOfTheLatestSamplesTimesTheTransfers) {
  stats_.SetTotalBytes(60'000);
  stats_.AddDoneBytes(10'000);
  stats_.AddSpeedSample(1000.9, 5);
  EXPECT_THAT(stats_.extremes(), FieldsAre(SpeedExtremes::kNoMinimum, 5000, ""));

  stats_.SetPaused(true);
  now_ += 1s;
  for (int i = 0; i < 59; ++i) stats_.AddSpeedSample(100, 5);
  stats_.SetPaused(false);
  stats_.SetCurrentFile("slow");
  stats_.AddSpeedSample(700, 0);
  stats_.AddSpeedSample(1e9, 5);

  EXPECT_THAT(host_.speeds, ElementsAre(Pair(10, 5000), Pair(454, 110)));
  EXPECT_THAT(stats_.extremes(), FieldsAre(110, 5000, "slow"));
  stats_.ResetStats();
  EXPECT_THAT(stats_.extremes(), FieldsAre(SpeedExtremes::kNoMinimum, 0, ""));
}

TEST_F(TransferStatsTest, ReportsCountOnlyWhatWasTransferredSinceTheLastOne) {
  stats_.ReportSpeed("done");
  stats_.ReportStats("17", "finish", true);
  EXPECT_THAT(host_.events, IsEmpty());

  host_.log.downloadTime = 100;
  stats_.AddExistingBytes(5 * kGigabyte);
  stats_.SetTotalBytes(8 * kGigabyte);
  now_ += 8900ms;
  stats_.AddDoneBytes(kGigabyte / 2);
  stats_.AddSpeedSample(3 * kMegabyte, 1);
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
