// The speed and the time left that the window shows, read off the screen while the game downloads, against the rate
// at which the bytes really come: whether the server sets the pace, in bursts, or the player's limit does.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player.h"
#include "services/files/json.h"
#include "support/launcher_driver/screen.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Sorted before the game's own files, so that they share the first wave of transfers.
constexpr char kPacedFolder[] = "Movies/";
// The lines of the download panel that show the speed and the time left. Reading is a search of the screen for each
// character, so the smaller the place, the more readings a second.
const Place kSpeedLine{40, 690, 500, 740};
const Place kTimeLeft{700, 625, 950, 670};

// A figure that the download panel showed, and how long after the first paced request.
struct Reading {
  Clock::duration at;
  // In bytes a second, read as the window means its units: a KB is 1,024 bytes.
  double speed;
  bool noTimeLeft;
  // Read only where a test asks for it: each character read costs a search of the screen.
  std::optional<int> secondsLeft{};
};

// The number that stands just before `unit`, found a character at a time from the unit leftwards.
std::optional<double> NumberBefore(const Screenshot& screen, const std::wstring& unit) {
  std::wstring text = unit;
  for (bool grew = true; grew;) {
    grew = false;
    for (const wchar_t character : std::wstring_view(L"0123456789.")) {
      if (!screen.FindText(character + text)) continue;
      text.insert(text.begin(), character);
      grew = true;
      break;
    }
  }
  if (text.size() == unit.size()) return std::nullopt;
  return std::wcstod(text.c_str(), nullptr);
}

// The time left, as the panel writes it, "00:01:05", found a character at a time from the hours on. The downloads
// that are read take less than an hour.
std::optional<int> SecondsLeft(const Screenshot& screen) {
  std::wstring text = L"00:";
  for (bool grew = true; grew && text.size() < 8;) {
    grew = false;
    for (const wchar_t character : std::wstring_view(text.size() % 3 == 2 ? L":" : L"0123456789")) {
      if (!screen.FindText(text + character)) continue;
      text += character;
      grew = true;
      break;
    }
  }
  if (text.size() < 8) return std::nullopt;
  return std::stoi(text.substr(3, 2)) * 60 + std::stoi(text.substr(6, 2));
}

class SpeedShown : public Player {
 protected:
  // Installs a release with `count` files of `size` bytes that come before the others, and reads the panel until the
  // game starts.
  std::vector<Reading> ReadWhileInstalling(int count, int64_t size) {
    return ReadWhileInstalling(std::vector<int64_t>(count, size));
  }

  // The same with files of the sizes given, in that order. After `read_for` the faults end, so that the rest comes at
  // once. The time left is read too when asked for.
  std::vector<Reading> ReadWhileInstalling(const std::vector<int64_t>& sizes, Clock::duration read_for = kWaitLimit,
                                           bool read_time_left = false) {
    Release release{GameV1().version, GameV1().files};
    for (size_t i = 0; i < sizes.size(); ++i) {
      release.files[kPacedFolder + std::to_string(i)] = RandomBytes(sizes[i], static_cast<int>(300 + i));
    }
    planned_ = 0;
    for (const auto& [name, content] : release.files) planned_ += std::ssize(content);
    publisher_.Publish(Product::kGame, release);
    if (!launcher_.Start() || !launcher_.ClickGameButton(L"STRING_GET_GAME")) return {};
    if (!WaitUntil([&] { return !publisher_.Requests(kPacedFolder).empty(); })) return {};
    const Clock::time_point first = publisher_.Requests(kPacedFolder).front().received;

    std::vector<Reading> readings;
    // Bounded by the download itself, which must end within the wait limit of the game's start.
    const Clock::time_point give_up = Clock::now() + std::min<Clock::duration>(read_for, kWaitLimit);
    while (game_.StartCount() == 0 && Clock::now() < give_up) {
      const Clock::time_point taken = Clock::now();
      const Screenshot screen(launcher_.AreaOf(kSpeedLine));
      const Screenshot time_left(launcher_.AreaOf(kTimeLeft));
      std::optional<double> speed = NumberBefore(screen, L"KB/S");
      if (speed) {
        *speed *= 1024;
      } else if ((speed = NumberBefore(screen, L"M/S"))) {
        *speed *= 1024 * 1024;
      }
      if (!speed) continue;
      readings.push_back({taken - first, *speed, time_left.FindText(L"00:00:00").has_value()});
      if (read_time_left) readings.back().secondsLeft = SecondsLeft(time_left);
    }
    publisher_.ClearFaults();
    EXPECT_TRUE(game_.WaitForStart());
    EXPECT_TRUE(IsInstalled(release));
    return readings;
  }

  // The bytes of the release last installed.
  int64_t planned_ = 0;
};

std::string Describe(const std::vector<Reading>& readings) {
  std::string text;
  for (const Reading& each : readings) {
    text += std::to_string(each.at / 1ms) + " ms: " + std::to_string(static_cast<int>(each.speed / 1024)) + " KiB/s" +
            (each.noTimeLeft ? " 00:00:00" : "") +
            (each.secondsLeft ? ", " + std::to_string(*each.secondsLeft) + " s left" : "") + "\n";
  }
  return text;
}

// The figures shown, each against the rate that it is held to.
struct Ratios {
  void Add(double ratio) {
    lowest = std::min(lowest, ratio);
    highest = std::max(highest, ratio);
    ++count;
  }
  // Records the lowest and the highest, and prints them.
  void Report() const {
    testing::Test::RecordProperty("LowestShownPerMille", static_cast<int>(lowest * 1000));
    testing::Test::RecordProperty("HighestShownPerMille", static_cast<int>(highest * 1000));
    std::printf("shown against what came over the 3 s before: %.3f to %.3f\n", lowest, highest);
  }

  double lowest = 2;
  double highest = 0;
  int count = 0;
};

// How a server that paces each connection by the second sends: the bursts of its connections come `apart`, whatever
// their requests took, once in each `period`, `bursts` times.
struct Pace {
  int connections;
  std::chrono::milliseconds period{1000};
  std::chrono::milliseconds apart{0};
  // The figures are shown once a second, so with a period of 1.05 s each comes 50 ms later in it than the one before,
  // and about twenty of them meet every moment of it.
  int bursts = 10;
};

void PrintTo(const Pace& pace, std::ostream* out) {
  *out << pace.connections << " every " << pace.period.count() << " ms, " << pace.apart.count() << " ms apart";
}

class ServerBursts : public SpeedShown, public testing::WithParamInterface<Pace> {};

// A server that paces each connection by the second sends nothing for most of each second. From the fourth second
// on, and the third of the last connection, every figure is near the rate that the bytes come at, and the time left
// is not 0 while seconds remain, whether the connections burst together or apart. Before, the figures are those of
// fewer connections: on a busy machine, the last may start a second or more after the first.
TEST_P(ServerBursts, AndTheSpeedShownIsNearTheRate) {
  constexpr int64_t kPace = 256 << 10;
  const Pace pace = GetParam();
  publisher_.AddFault({.match = kPacedFolder,
                       .bytesPerSecond = kPace,
                       .bursts = true,
                       .burstPeriod = pace.period,
                       .burstsApart = pace.apart});
  const std::vector<Reading> readings = ReadWhileInstalling(pace.connections, pace.bursts * kPace);
  const std::vector<Request> requests = publisher_.Requests(kPacedFolder);
  ASSERT_GE(requests.size(), static_cast<size_t>(pace.connections));
  const Clock::duration all_started = requests[pace.connections - 1].received - requests.front().received;
  RecordProperty("LastConnectionStartedMs", static_cast<int>(all_started / 1ms));
  SCOPED_TRACE("the last connection started " + std::to_string(all_started / 1ms) + " ms after the first");
  const double real = pace.connections * kPace / std::chrono::duration<double>(pace.period).count();
  int checked = 0;
  double lowest = real;
  double highest = real;
  for (const Reading& each : readings) {
    if (each.at < std::max<Clock::duration>(3s, all_started + 2s) || each.at > (pace.bursts - 2) * pace.period)
      continue;
    ++checked;
    lowest = std::min(lowest, each.speed);
    highest = std::max(highest, each.speed);
    EXPECT_GE(each.speed, 0.8 * real) << Describe(readings);
    EXPECT_LE(each.speed, 1.25 * real) << Describe(readings);
    EXPECT_FALSE(each.noTimeLeft) << Describe(readings);
  }
  RecordProperty("LowestShownPerMille", static_cast<int>(lowest / real * 1000));
  RecordProperty("HighestShownPerMille", static_cast<int>(highest / real * 1000));
  EXPECT_GE(checked, 3) << Describe(readings);
}

INSTANTIATE_TEST_SUITE_P(Connections, ServerBursts,
                         testing::Values(Pace{1}, Pace{3}, Pace{2, 1050ms, 80ms, 24}, Pace{3, 1050ms, 50ms, 24},
                                         Pace{1, 2000ms, 0ms, 12}),
                         [](const testing::TestParamInfo<Pace>& info) {
                           return std::to_string(info.param.connections) + "Every" +
                                  std::to_string(info.param.period.count()) + "msApart" +
                                  std::to_string(info.param.apart.count()) + "ms";
                         });

// A server that limits each answer, as a web server's limit for each request does, sends each evenly at that pace.
// Once the small files of the wave end, the large one goes on alone at it, a fifth of what the wave had. Every figure
// from the third second on is within half and twice what the server sent over the three seconds before it, and the
// time left within the same of the bytes left at that rate, before the fall and after it.
TEST_F(SpeedShown, FollowsTheFallWhenTheSmallFilesOfAWaveEndBesideALargeOne) {
  constexpr int64_t kPace = 150 << 10;
  const std::vector<int64_t> sizes = {3 * kMegabyte, 3 * kMegabyte, 3 * kMegabyte, 3 * kMegabyte, 12 * kMegabyte};
  // The small files end after 20.5 s; the large one is read alone for a while after that, and then let go.
  constexpr auto kFall = 20480ms;
  constexpr auto kReadFor = 30s;
  publisher_.AddFault({.match = kPacedFolder, .bytesPerSecond = kPace});
  const std::vector<Reading> readings = ReadWhileInstalling(sizes, kReadFor, true);
  const std::vector<Request> requests = publisher_.Requests(kPacedFolder);
  // Once each: the pace of each answer is then known.
  ASSERT_EQ(requests.size(), sizes.size()) << Describe(readings);
  const Clock::time_point first = requests.front().received;
  // The bytes that the server had sent by a time after the first request.
  const auto sent = [&](Clock::duration at) {
    double bytes = 0;
    for (const Request& each : requests) {
      const size_t file = std::stoul(each.path.substr(each.path.rfind('/') + 1));
      const double elapsed = std::chrono::duration<double>(first + at - each.received).count();
      bytes += std::clamp<double>(kPace * elapsed, 0, static_cast<double>(sizes.at(file)));
    }
    return bytes;
  };

  Ratios ratios;
  int after_fall = 0;
  for (const Reading& each : readings) {
    if (each.at < 3s || each.at > kReadFor - 1s) continue;
    const double real = (sent(each.at) - sent(each.at - 3s)) / 3;
    const double ratio = each.speed / real;
    ratios.Add(ratio);
    if (each.at > kFall + 500ms) ++after_fall;
    EXPECT_TRUE(ratio >= 0.5 && ratio <= 2)
        << "at " << each.at / 1ms << " ms, " << real / 1024 << " KiB/s came over the 3 s before\n"
        << Describe(readings);
    // Whole seconds, and the hours not read.
    const double left = (planned_ - sent(each.at)) / real;
    ASSERT_TRUE(each.secondsLeft) << "no time left read at " << each.at / 1ms << " ms";
    EXPECT_TRUE(*each.secondsLeft >= 0.5 * left - 1 && *each.secondsLeft <= 2 * left + 1)
        << *each.secondsLeft << " s left shown at " << each.at / 1ms << " ms, where " << left << " s remain\n"
        << Describe(readings);
  }
  ratios.Report();
  EXPECT_GE(after_fall, 5) << Describe(readings);
  EXPECT_GE(ratios.count, 20) << Describe(readings);
}

// A server far away answers each request after 0.1 to 0.7 s, and then a small file comes at once: each of the five
// lines gets its bytes in one arrival at a random moment of its wave, and a wave ends with its slowest answer. Every
// figure from the third second on, to the last answer, is within 0.6 and 1.6 of what the server sent over the three
// seconds before it, and the mean of those figures within 0.85 and 1.15 of the rate from the first of them to the
// last: the bytes whose answers went whole after the first figure was read and by the time the last was, over the
// time between.
TEST_F(SpeedShown, FollowsSmallFilesThatAServerFarAwayAnswersLate) {
  constexpr size_t kFiles = 400;
  constexpr int64_t kSize = 64 << 10;
  publisher_.AddFault({.match = kPacedFolder, .delay = 100ms, .delayUpTo = 700ms, .delaySeed = 39});
  const std::vector<Reading> readings = ReadWhileInstalling(kFiles, kSize);
  const std::vector<Request> requests = publisher_.Requests(kPacedFolder);
  // Once each: each answer then carries one file.
  ASSERT_EQ(requests.size(), kFiles) << Describe(readings);
  // On loopback a small body has come once the publisher has sent it.
  std::vector<Clock::duration> answered;
  for (const Request& each : requests) {
    ASSERT_TRUE(each.answered) << each.path;
    answered.push_back(*each.answered - requests.front().received);
  }
  std::ranges::sort(answered);
  // The bytes whose answers went whole after `from` and by `to`, both after the first request.
  const auto sent = [&](Clock::duration from, Clock::duration to) {
    return static_cast<double>(kSize *
                               (std::ranges::upper_bound(answered, to) - std::ranges::upper_bound(answered, from)));
  };

  Ratios ratios;
  std::optional<Clock::duration> first_counted;
  Clock::duration last_counted{};
  double shown = 0;
  std::string outside;
  for (const Reading& each : readings) {
    if (each.at < 3s || each.at > answered.back()) continue;
    const double real = sent(each.at - 3s, each.at) / 3;
    const double ratio = each.speed / real;
    ratios.Add(ratio);
    if (!first_counted) first_counted = each.at;
    last_counted = each.at;
    shown += each.speed;
    if (ratio < 0.6 || ratio > 1.6) {
      outside += std::to_string(static_cast<int>(each.speed / 1024)) + " KiB/s shown at " +
                 std::to_string(each.at / 1ms) + " ms, where " + std::to_string(static_cast<int>(real / 1024)) +
                 " KiB/s came over the 3 s before\n";
    }
  }
  // A figure stays on the screen for a second and is read many times over: all the readings are listed once, below.
  EXPECT_TRUE(outside.empty()) << "figures outside 0.6 to 1.6 of what came over the 3 s before:\n"
                               << outside << "all figures:\n"
                               << Describe(readings);
  ratios.Report();
  ASSERT_GE(ratios.count, 20) << Describe(readings);
  const double rate =
      sent(*first_counted, last_counted) / std::chrono::duration<double>(last_counted - *first_counted).count();
  const double mean = shown / ratios.count / rate;
  RecordProperty("MeanShownPerMille", static_cast<int>(mean * 1000));
  std::printf("their mean against the rate from the first to the last: %.3f, of %.0f KiB/s\n", mean, rate / 1024);
  EXPECT_TRUE(mean >= 0.85 && mean <= 1.15) << rate / 1024 << " KiB/s came from the first figure to the last";
}

class UnderTheLimit : public SpeedShown, public testing::WithParamInterface<int> {};

// At a low limit a piece of the download passes only a few times a second. The figures shown average to the limit,
// which is the rate of the bytes: the limit's own tests time that.
TEST_P(UnderTheLimit, TheSpeedShownAveragesToTheRate) {
  constexpr auto kSeconds = 8;
  const int kilobytes_per_second = GetParam();
  WriteSettings(R"({"autoUpdate": false, "downloadLimit": true, "downloadSpeed": )" +
                std::to_string(kilobytes_per_second) + "}");
  // The limit counts 1,020 bytes for each KB.
  const double real = kilobytes_per_second * 1020.0;
  const std::vector<Reading> readings = ReadWhileInstalling(1, static_cast<int64_t>(kSeconds * real));
  ASSERT_GE(readings.size(), 4u) << Describe(readings);
  double sum = 0;
  for (const Reading& each : readings) sum += each.speed;
  const double mean = sum / readings.size();
  RecordProperty("MeanShownPerMille", static_cast<int>(mean / real * 1000));
  EXPECT_GE(mean, 0.95 * real) << Describe(readings);
  EXPECT_LE(mean, 1.05 * real) << Describe(readings);
}

INSTANTIATE_TEST_SUITE_P(KilobytesPerSecond, UnderTheLimit, testing::Values(100, 200, 300, 500, 1024));

// An update of one small file may end within a turn of the engine, before the window has a figure to show. What it
// reports is the rate that it came at all the same. The launcher has not yet logged an install of its own, so the
// update counts as the game's first download.
TEST_F(SpeedShown, ADownloadThatEndsBeforeAnyFigureReportsItsSpeed) {
  WriteSettings(R"({"autoUpdate": false})");
  Preinstall(GameV1());
  Release release{GameV2().version, GameV1().files};
  release.files[std::string(kPacedFolder) + "0"] = RandomBytes(200'000, 300);
  publisher_.Publish(Product::kGame, release);
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_UPDATE_GAME"));
  launcher_.Click(kGameButton);
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_TRUE(IsInstalled(release));

  // The download's step event, the detail of its end, and the same end as an activity.
  const auto field_of = [&](const char* key, std::string_view value, const char* field) -> std::optional<std::string> {
    for (const std::string& body : publisher_.Events()) {
      const Json::Value event = ParseJson(body).value_or(Json::Value());
      if (JsonString(JsonMember(event, key)) == value) return JsonString(JsonMember(event, field)).value_or("");
    }
    return std::nullopt;
  };
  const auto finish_query = [&]() -> std::optional<std::string> {
    for (const std::string& query : publisher_.Attributions()) {
      if (query.find("_game_finish&") != query.npos) return query;
    }
    return std::nullopt;
  };
  std::optional<std::string> done, finished, activity;
  ASSERT_TRUE(WaitUntil([&] {
    return (done = field_of("step", "done", "speed")) && (finished = field_of("action_id", "17", "speed")) &&
           (activity = finish_query());
  })) << testing::PrintToString(publisher_.Events());
  EXPECT_GT(std::strtod(done->c_str(), nullptr), 0) << *done;
  EXPECT_GT(std::strtod(finished->c_str(), nullptr), 0) << *finished;
  EXPECT_THAT(*activity, testing::HasSubstr("event_name=download_game_finish&event_value1=" + *finished + "&"));
}

}  // namespace
}  // namespace test
