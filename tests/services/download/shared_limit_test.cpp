// The speed limit is the rate of the whole download, whichever transfers run, on a clock that the test moves.
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "download_fixture.h"
#include "services/files/md5.h"
#include "support/wait.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;

constexpr int kKilobytesPerSecond = 1000;
constexpr int64_t kBytesPerSecond = kKilobytesPerSecond * 1020;
// Unused time that the limit keeps, and what libcurl hands over at once, which passes before it is paid for.
constexpr auto kSaved = 100ms;
constexpr int64_t kPiece = 16 << 10;
constexpr auto kStep = 10ms;
constexpr auto kDuration = 2s;
// Outlasts the test.
constexpr int32_t kLargeSize = 4 << 20;
constexpr int32_t kSmallSize = 3000;

int64_t Allowance(DownloadClock::duration elapsed) {
  return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * kBytesPerSecond / 1'000'000;
}

class SharedLimitTest : public DownloadFixture {
 protected:
  SharedLimitTest() {
    Restart({}, [this] { return now_; });
    host_.gameLimit = host_.preDownloadLimit = {true, kKilobytesPerSecond};
    publisher_.SetFile("large", large_);
    publisher_.SetFile("small", small_);
  }

  // Downloads files of the sizes given, in that order, while the clock moves on by kDuration. Returns the bytes that
  // each has received.
  std::vector<int64_t> Run(const std::vector<int32_t>& sizes, SpeedProfile profile = SpeedProfile::kGame) {
    downloader_.CancelAll(profile);
    for (size_t i = 0; i < sizes.size(); ++i) {
      const std::string& content = sizes[i] == kLargeSize ? large_ : small_;
      Add(sizes[i] == kLargeSize ? "large" : "small", std::to_string(i), Md5Hex(content), content.size());
    }
    const auto received = [&] {
      std::vector<int64_t> sizes_now;
      for (size_t i = 0; i < sizes.size(); ++i) sizes_now.push_back(std::max<int64_t>(LocalSize(std::to_string(i)), 0));
      return sizes_now;
    };
    const auto total = [&] {
      const std::vector<int64_t> each = received();
      return std::reduce(each.begin(), each.end());
    };

    for (DownloadClock::duration elapsed{}; elapsed < kDuration; elapsed += kStep) {
      now_ += kStep;
      // However fast the machine, the bytes keep to the clock that the test moves.
      if (!PumpUntil([&] { return total() >= Allowance(elapsed + kStep); })) {
        ADD_FAILURE() << total() << " bytes after " << std::chrono::duration<double>(elapsed + kStep).count() << " s";
        return received();
      }
      EXPECT_LE(total(), Allowance(elapsed + kStep + kSaved) + kPiece);
    }
    // And no more come while it stands still.
    for (int i = 0; i < 30; ++i) downloader_.Pump();
    EXPECT_LE(total(), Allowance(kDuration + kSaved) + kPiece);
    return received();
  }

  // The speed shown is the limit, once the first second is over, and never more.
  testing::AssertionResult ShowsTheLimit() const {
    if (host_.speeds.size() < 2) return testing::AssertionFailure() << host_.speeds.size() << " speeds shown";
    for (const auto& [seconds_left, speed] : host_.speeds) {
      if (speed > kBytesPerSecond) return testing::AssertionFailure() << "shown " << speed;
    }
    const int64_t last = host_.speeds.back().second;
    if (last < kBytesPerSecond * 9 / 10) return testing::AssertionFailure() << "shown at last " << last;
    return testing::AssertionSuccess();
  }

  DownloadClock::time_point now_;
  const std::string large_ = RandomBytes(kLargeSize);
  const std::string small_ = RandomBytes(kSmallSize, 2);
};

TEST_F(SharedLimitTest, OneTransferAloneGetsTheWholeLimit) {
  const std::vector<int64_t> received = Run({kLargeSize});
  EXPECT_GE(received[0], Allowance(kDuration));
  EXPECT_TRUE(ShowsTheLimit());
}

TEST_F(SharedLimitTest, FiveTransfersShareTheSameTotalAndTakeTurns) {
  const std::vector<int64_t> received = Run(std::vector<int32_t>(5, kLargeSize), SpeedProfile::kPreDownload);
  // None waits for the others to end, which would make it time out.
  EXPECT_THAT(received, Each(Ge(Allowance(kDuration) / 5 / 2)));
  EXPECT_TRUE(ShowsTheLimit());
}

// The small files of a wave end at once, and the large one goes on alone with all of the limit.
TEST_F(SharedLimitTest, ALargeFileGetsTheWholeLimitOnceTheSmallOnesOfItsWaveHaveEnded) {
  const std::vector<int64_t> received = Run({kSmallSize, kSmallSize, kSmallSize, kSmallSize, kLargeSize});
  EXPECT_THAT(received,
              ElementsAre(kSmallSize, kSmallSize, kSmallSize, kSmallSize, Ge(Allowance(kDuration) - 4 * kSmallSize)));
  // It is that of the one transfer that still runs, not five times it.
  EXPECT_TRUE(ShowsTheLimit());
}

}  // namespace
}  // namespace test
