// The speed limit is the rate of the whole download, whichever transfers run, and the speed shown is the rate that
// the download gets, on a clock that the test moves.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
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
using testing::Field;
using testing::Ge;

constexpr int kKilobytesPerSecond = 1000;
constexpr int64_t kBytesPerKilobyte = 1020;
constexpr int64_t kBytesPerSecond = kKilobytesPerSecond * kBytesPerKilobyte;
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

// What the player does during a download, and when.
struct Change {
  enum Kind { kPause, kResume, kLimit } kind;
  DownloadClock::duration at;
  int kilobytesPerSecond = 0;
};

// What the test saw after a step of the clock.
struct Moment {
  DownloadClock::duration at;
  int64_t bytes;
  size_t speedsShown;
};

class SpeedShownTest : public SharedLimitTest {
 protected:
  // Downloads files of the sizes given while the clock moves on and the player makes `changes`, until all of them
  // have arrived. Gives what was seen after each step.
  std::vector<Moment> Follow(const std::vector<int32_t>& sizes, const std::vector<Change>& changes) {
    downloader_.CancelAll(SpeedProfile::kGame);
    const std::string run = "run" + std::to_string(++runs_) + "/";
    planned_ = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
      const std::string name = "sized" + std::to_string(sizes[i]);
      const std::string& content = contents_.try_emplace(sizes[i], RandomBytes(sizes[i], sizes[i])).first->second;
      publisher_.SetFile(name, content);
      Add(name, run + std::to_string(i), Md5Hex(content), content.size());
      planned_ += sizes[i];
    }
    downloader_.SetTotalBytes(planned_);
    const auto arrived = [&] {
      int64_t sum = 0;
      for (size_t i = 0; i < sizes.size(); ++i) sum += std::max<int64_t>(LocalSize(run + std::to_string(i)), 0);
      return sum;
    };

    std::vector<Moment> moments{{{}, 0, 0}};
    int64_t rate = kBytesPerSecond;
    bool paused = false;
    // The bytes that the limit lets through from `since` on, but for one piece that the last phase may have had in
    // advance.
    DownloadClock::duration since{};
    int64_t before = 0;
    auto change = changes.begin();
    for (DownloadClock::duration elapsed{}; results_.size() < sizes.size();) {
      for (; change != changes.end() && change->at == elapsed; ++change) {
        if (change->kind == Change::kLimit) {
          host_.gameLimit = {true, change->kilobytesPerSecond};
          downloader_.ApplySpeedLimit(SpeedProfile::kGame);
          rate = change->kilobytesPerSecond * kBytesPerKilobyte;
        } else if ((paused = change->kind == Change::kPause)) {
          downloader_.Pause();
        } else {
          downloader_.Resume();
        }
        since = elapsed;
        before = arrived();
      }
      now_ += kStep;
      elapsed += kStep;
      const int64_t due = paused ? 0 : std::min(planned_, before + rate * (elapsed - since) / 1s - kPiece);
      if (!PumpUntil([&] { return arrived() >= due; }) || elapsed > kLongest) {
        ADD_FAILURE() << arrived() << " bytes after " << std::chrono::duration<double>(elapsed).count() << " s";
        break;
      }
      moments.push_back({elapsed, arrived(), host_.speeds.size()});
    }
    EXPECT_THAT(results_, Each(Field(&FileResult::code, 0)));
    return moments;
  }

  // Every speed shown more than a second after the start or the last change is within 0.8 to 1.15 times the bytes
  // that arrived in the second before it, and the time left is what remains at that rate. None is shown while paused.
  testing::AssertionResult ShowsTheRate(const std::vector<Moment>& moments, const std::vector<Change>& changes) const {
    const auto steps = [](DownloadClock::duration time) { return static_cast<size_t>(time / kStep); };
    // Each phase has figures to check.
    std::vector<DownloadClock::duration> starts{{}};
    for (const Change& change : changes) starts.push_back(change.at);
    std::vector<int> checked(starts.size());

    for (size_t shown = 0; shown < host_.speeds.size(); ++shown) {
      const auto found = std::ranges::find_if(moments, [&](const Moment& each) { return each.speedsShown > shown; });
      if (found == moments.end()) return testing::AssertionFailure() << "the download did not end";
      const Moment& moment = *found;
      const size_t phase = std::ranges::upper_bound(starts, moment.at - kStep) - starts.begin() - 1;
      if (phase > 0 && changes[phase - 1].kind == Change::kPause) {
        return testing::AssertionFailure() << "shown while paused at " << Seconds(moment.at);
      }
      if (moment.at - starts[phase] <= 1s) continue;

      const int64_t real = moment.bytes - moments[steps(moment.at - 1s)].bytes;
      const auto [seconds_left, speed] = host_.speeds[shown];
      if (speed < 0.8 * real || speed > 1.15 * real) {
        return testing::AssertionFailure() << "shown " << speed << " at " << Seconds(moment.at) << " s when " << real
                                           << " bytes arrived in the second before";
      }
      const double left = static_cast<double>(planned_ - moment.bytes) / real;
      if (seconds_left < left / 1.15 - 1 || seconds_left > left / 0.8 + 1) {
        return testing::AssertionFailure() << seconds_left << " s left shown at " << Seconds(moment.at) << " s when "
                                           << left << " s remain at that rate";
      }
      ++checked[phase];
    }
    for (size_t phase = 0; phase < starts.size(); ++phase) {
      const bool paused = phase > 0 && changes[phase - 1].kind == Change::kPause;
      if (!paused && checked[phase] == 0) {
        return testing::AssertionFailure() << "no speed to check after " << Seconds(starts[phase]) << " s";
      }
    }
    return testing::AssertionSuccess();
  }

  static double Seconds(DownloadClock::duration time) { return std::chrono::duration<double>(time).count(); }

  static constexpr auto kLongest = 20s;
  std::map<int32_t, std::string> contents_;
  int runs_ = 0;
  int64_t planned_ = 0;
};

TEST_F(SpeedShownTest, IsTheRateOfTheWholeDownloadWhicheverTransfersRun) {
  constexpr int32_t kQuarter = 256 << 10;
  constexpr int32_t kMegabyte = 1 << 20;
  const struct {
    const char* name;
    std::vector<int32_t> sizes;
    std::vector<Change> changes;
  } kCases[] = {
      {"small files end beside a large one", {kQuarter, kQuarter, kQuarter, kQuarter, kLargeSize}, {}},
      {"five equal files", std::vector<int32_t>(5, kMegabyte), {}},
      {"a second wave begins", std::vector<int32_t>(10, kQuarter), {}},
      {"a pause and a resume",
       {kQuarter, kQuarter, kQuarter, kQuarter, kLargeSize},
       {{Change::kPause, 2s}, {Change::kResume, 4s}}},
      {"a limit raised", {kQuarter, kQuarter, kQuarter, kQuarter, kLargeSize}, {{Change::kLimit, 2500ms, 2000}}},
      {"a limit lowered", {kQuarter, kQuarter, kQuarter, kQuarter, kLargeSize}, {{Change::kLimit, 2500ms, 500}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    host_.gameLimit = {true, kKilobytesPerSecond};
    host_.speeds.clear();
    results_.clear();
    const std::vector<Moment> moments = Follow(test.sizes, test.changes);
    EXPECT_TRUE(ShowsTheRate(moments, test.changes));
    // The telemetry's extremes come from the same figure, so they say that the download kept to the limit.
    if (test.changes.empty()) {
      // No more than the limit, as every figure shown is: a lowest that was never taken would pass the first check.
      EXPECT_GE(downloader_.GetSpeedExtremes().minSpeed, 0.8 * kBytesPerSecond);
      EXPECT_LE(downloader_.GetSpeedExtremes().minSpeed, kBytesPerSecond);
      EXPECT_LE(downloader_.GetSpeedExtremes().maxSpeed, 1.15 * kBytesPerSecond);
    }
  }
}

}  // namespace
}  // namespace test
