// The player's speed limits, timed from outside: the limit is the rate of the whole download.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "player.h"
#include "services/files/json.h"

namespace test {
namespace {

constexpr char kPackFile[] = "/pack";
constexpr int kKilobytesPerSecond = 1024;
// The setting read as KiB/s, as a player would.
constexpr double kBytesPerSecond = kKilobytesPerSecond * 1024.0;

// Large files that sort in among small ones, so that each shares its wave of transfers with them: a wave ends when its
// last transfer does, and the small files of a wave end at once.
Release WithLimitedFiles(const std::string& version, int count, int64_t size) {
  Release release{version, GameV1().files};
  for (int i = 0; i < count; ++i) {
    const std::string folder = "ZEPH_Data/part" + std::to_string(i) + "/";
    for (int small = 0; small < 4; ++small) {
      release.files[folder + std::to_string(small)] = RandomBytes(3000, 100 + 10 * i + small);
    }
    release.files[folder + "pack"] = RandomBytes(size, 100 + 10 * i + 9);
  }
  return release;
}

class SpeedLimit : public Player {
 protected:
  // Gives the rate in bytes a second from the first request of a large file until `done` holds.
  template <typename Done>
  double RateUntil(int64_t bytes, const Done& done) {
    if (!done() || publisher_.Requests(kPackFile).empty()) return 0;
    const std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - publisher_.Requests(kPackFile).front().received;
    const double rate = bytes / took.count();
    RecordProperty("KiBPerSecond", static_cast<int>(rate / 1024));
    return rate;
  }

  // The lowest and the highest speed, in MiB/s, that the telemetry gives at the end of the game's download.
  std::optional<std::pair<double, double>> FinishedSpeeds() const {
    std::optional<std::pair<double, double>> speeds;
    const auto in_mib = [](const Json::Value& event, const char* key) {
      return std::strtod(JsonString(JsonMember(event, key)).value_or("-1").c_str(), nullptr);
    };
    const bool sent = WaitUntil([&] {
      for (const std::string& body : publisher_.Events()) {
        const Json::Value event = ParseJson(body).value_or(Json::Value());
        const std::string id = JsonString(JsonMember(event, "action_id")).value_or("");
        if (id != "17" && id != "22") continue;
        speeds = {in_mib(event, "lowest_speed"), in_mib(event, "highest_speed")};
        return true;
      }
      return false;
    });
    return sent ? speeds : std::nullopt;
  }

  // From the first request of a large file to the start of the game.
  double InstallRate(const Release& release, int64_t bytes) {
    WriteSettings(R"({"autoUpdate": false, "downloadLimit": true, "downloadSpeed": )" +
                  std::to_string(kKilobytesPerSecond) + "}");
    publisher_.Publish(Product::kGame, release);
    if (!launcher_.Start() || !launcher_.ClickGameButton(L"STRING_GET_GAME")) return 0;
    const double rate = RateUntil(bytes, [&] { return game_.WaitForStart(); });
    EXPECT_TRUE(IsInstalled(release));
    return rate;
  }
};

// The upper bound holds on any machine. Below the limit a busy machine may lose time on its own, and the time from
// the last byte to the game's start counts too, so the lower bound leaves room: it is still far above the fifth of the
// limit that a transfer alone would get if each of the five had a fifth. scripts/bench shows how near it comes.
MATCHER(IsNearTheLimit, "") {
  *result_listener << arg / 1024 << " KiB/s";
  return arg >= 0.7 * kBytesPerSecond && arg <= 1.15 * kBytesPerSecond;
}

TEST_F(SpeedLimit, OfTheGameHoldsForOneLargeFileAlone) {
  constexpr int64_t kSize = 6 * kMegabyte;
  EXPECT_THAT(InstallRate(WithLimitedFiles(GameV1().version, 1, kSize), kSize), IsNearTheLimit());
}

TEST_F(SpeedLimit, OfTheGameHoldsForLargeFilesInWavesWithSmallOnes) {
  constexpr int kCount = 5;
  constexpr int64_t kSize = kMegabyte + kMegabyte / 2;
  EXPECT_THAT(InstallRate(WithLimitedFiles(GameV1().version, kCount, kSize), kCount * kSize), IsNearTheLimit());
}

// The speed that the download reports is that of the whole download all along, also once the small files of a wave
// have ended and the large one goes on alone with all of the limit.
TEST_F(SpeedLimit, OfTheGameIsWhatTheTelemetryGives) {
  // Before the game's own files, so that the five make the first wave.
  Release release{GameV1().version, GameV1().files};
  for (int i = 0; i < 4; ++i) release.files["Movies/" + std::to_string(i)] = RandomBytes(kMegabyte, 200 + i);
  release.files["Movies/pack"] = RandomBytes(12 * kMegabyte, 209);
  EXPECT_THAT(InstallRate(release, 16 * kMegabyte), IsNearTheLimit());

  const std::optional<std::pair<double, double>> speeds = FinishedSpeeds();
  ASSERT_TRUE(speeds);
  RecordProperty("LowestKiBPerSecond", static_cast<int>(speeds->first * 1024));
  RecordProperty("HighestKiBPerSecond", static_cast<int>(speeds->second * 1024));
  // The lowest is that of the slowest second, which a busy machine may really make slow, so it has the room of the
  // matcher above. It is still far above the half of the limit that the shown speed fell to when it was made of the
  // transfers' own averages.
  constexpr double kLimit = kBytesPerSecond / kMegabyte;
  EXPECT_GE(speeds->first, 0.7 * kLimit);
  EXPECT_LE(speeds->second, 1.15 * kLimit);
}

TEST_F(SpeedLimit, OfThePreDownloadHoldsTheSame) {
  constexpr int kCount = 3;
  constexpr int64_t kSize = 2 * kMegabyte;
  publisher_.Publish(Product::kPreDownload, WithLimitedFiles(GameV2().version, kCount, kSize));
  ASSERT_TRUE(
      StartWithGame(GameV1(), R"({"predlcLimit": true, "predlcSpeed": )" + std::to_string(kKilobytesPerSecond) + "}"));
  ASSERT_TRUE(launcher_.ClickText(kPreDownloadPanel, L"STRING_PREDLC_BEFORE"));
  ASSERT_TRUE(launcher_.CloseDialog(kPreDownloadWindow, L"STRING_CONFIRM"));
  EXPECT_THAT(
      RateUntil(kCount * kSize, [&] { return launcher_.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_FINISH"); }),
      IsNearTheLimit());
}

}  // namespace
}  // namespace test
