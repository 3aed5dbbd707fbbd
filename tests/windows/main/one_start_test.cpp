// Each request of the player starts the game at most once, whatever the servers say of the newest version.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <source_location>
#include <string>
#include <tuple>
#include <vector>

#include "main_form_fixture.h"
#include "support/sample_game/sample_game.h"
#include "windows/settings/setting_form.h"

namespace test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

constexpr char kInstalled[] = "10077_5_3";
constexpr char kReleased[] = "10078_0_0";

constexpr char kPreDownloadQuery[] = "pre_download";
constexpr char kServersQuery[] = "get/urls";

std::string AskedWith(const char* installed) { return std::string(kServersQuery) + " " + installed; }

// The files of the released version are on the content servers in every row. "CDN" is left out when `carried` is null.
struct MapRow {
  const char* name;
  const char* carried;  // What the directory carries as "CDN".
  const char* served;   // What the content servers give as "version_map.txt".
  const char* expected;
};

const MapRow kMaps[] = {
    {"CdnNewer", kReleased, "10077_5_1", kReleased},
    {"CdnNewerThanTheInstalledServedMap", kReleased, kInstalled, kReleased},
    {"CdnOlder", kReleased, "10078_1_0", kReleased},
    {"CdnEqual", kReleased, kReleased, kReleased},
    {"CdnAbsent", nullptr, kReleased, kReleased},
};

enum class Asking { kTrayDoubleClick, kGameButton };

struct RequestRow {
  const char* name;
  Asking asking;
  // Each flow asks once, and each rest that follows it asks for the next version and for the game's servers. The tray's
  // request makes two flows: the launcher's check, which finds the update, and the update that starts by itself.
  size_t directoryRequests;
};

const RequestRow kRequests[] = {{"TrayDoubleClick", Asking::kTrayDoubleClick, 6},
                                {"GameButton", Asking::kGameButton, 3}};

class OneStartTest : public MainFormTest {
 protected:
  OneStartTest() {
    game_.EndEachStartAtOnce();
    Install(Game(kInstalled));
    publisher_.Publish(Product::kGame, Game(kInstalled));
  }

  // The directory requests so far, oldest first: each look for the next version, and each request for the servers with
  // the installed version that it names.
  std::vector<std::string> DirectoryLog() const {
    std::vector<std::string> log;
    for (const Request& request : publisher_.Requests()) {
      if (request.path.find(kPreDownloadQuery) != std::string::npos) log.emplace_back(kPreDownloadQuery);
      if (request.path.find(kServersQuery) != std::string::npos) {
        const bool released = request.query.find(kReleased) != std::string::npos;
        log.push_back(AskedWith(released ? kReleased : kInstalled));
      }
    }
    return log;
  }

  size_t DirectoryRequests() const { return DirectoryLog().size(); }

  // Waits until `reached` holds of the directory requests so far, and then for whatever would follow them in the
  // engine: an answer that leads to another flow leads to its directory request right away.
  void AwaitDirectoryLog(const std::function<bool(const std::vector<std::string>&)>& reached,
                         std::source_location where = std::source_location::current()) {
    Await([&] { return reached(DirectoryLog()); }, where);
    Flush();
    Flush();
  }

  // Where the requests come in one order only: while no update is known, nothing starts before a rest has looked.
  void AwaitDirectoryRequests(size_t count, std::source_location where = std::source_location::current()) {
    AwaitDirectoryLog([count](const auto& log) { return log.size() >= count; }, where);
    EXPECT_EQ(DirectoryRequests(), count) << "as awaited at line " << where.line();
  }

  static std::string MapOf(const char* version) { return MakeVersionMap(version, Game(version).files); }

  // Once the launcher has checked itself, and its rest has looked for the newest version.
  void StartAndRest() {
    Start();
    AwaitGameButton(L"STRING_START_GAME");
    AwaitDirectoryRequests(3);
  }

  // Starts the game with the button, while the release comes out between the flow's look at the content servers' map
  // and the look of the rest that follows the start.
  void StartJustBeforeARelease() {
    StartAndRest();
    // The rest has asked for the content servers' map already: the worker makes each request of its look in the same
    // tick as the directory request that leads to it, and the wait above ends after that tick.
    publisher_.AddFault(
        {.match = "game/version_map.txt", .skip = 1, .times = 1, .status = 200, .body = MapOf(kReleased)});
    Click(L"btn_game");
    Await([this] { return game_.StartCount() == 1; });
    AwaitGameButton(L"STRING_UPDATE_GAME");
    AwaitDirectoryRequests(6);
    EXPECT_EQ(game_.StartCount(), 1u);
    publisher_.ClearFaults();
    publisher_.Publish(Product::kGame, Game(kReleased));
  }
};

class CarriedMapTest : public OneStartTest, public testing::WithParamInterface<std::tuple<MapRow, RequestRow>> {};

TEST_P(CarriedMapTest, OneRequestUpdatesAndStartsTheGameOnce) {
  const auto& [map, request] = GetParam();
  StartAndRest();
  Click(L"btn_game");
  Await([this] { return game_.StartCount() == 1; });
  AwaitDirectoryRequests(6);

  publisher_.ClearRequests();
  publisher_.Publish(Product::kGame, Game(kReleased));
  publisher_.SetFile("game/version_map.txt", MapOf(map.served));
  if (map.carried) publisher_.SetDirectoryOptions({.carriedGameMap = MapOf(map.carried)});
  if (request.asking == Asking::kTrayDoubleClick) {
    Tell(Message::ShowMain, static_cast<WPARAM>(ShowMainAction::kCheckLauncher));
  } else {
    Tell(Message::ShowMain);
    AwaitGameButton(L"STRING_START_GAME");
    Click(L"btn_game");
  }

  // A second start would need another flow, and with it another directory request.
  Await([this] { return game_.StartCount() == 2; });
  AwaitDirectoryRequests(request.directoryRequests);
  EXPECT_EQ(game_.StartCount(), 2u);
  EXPECT_TRUE(SameFiles(FilesExcept(engine_.GamePath(), {"save/"}), InstalledFiles(Game(map.expected))));
  EXPECT_EQ(controller().Snapshot().stateId, StateId::kEnterGame);
  // The check of the resting launcher agrees with the flow about what is current.
  EXPECT_FALSE(controller().GameUpdatePending()) << controller().Snapshot().remoteGameVersion;
}

// The update waits for the player, who has just had the game, and comes with the next request.
TEST_F(OneStartTest, AnUpdateSeenRightAfterTheStartWaitsForTheNextRequest) {
  StartJustBeforeARelease();
  publisher_.ClearRequests();
  Tell(Message::ShowMain, static_cast<WPARAM>(ShowMainAction::kCheckLauncher));
  Await([this] { return game_.StartCount() == 2; });
  // The rest after the start is the first to ask with the released version installed.
  AwaitDirectoryLog([](const auto& log) { return std::ranges::count(log, AskedWith(kReleased)) > 0; });

  // The update is known before the request, so it starts as soon as the launcher's check comes to rest: that rest may
  // have had its own look for the next version by then, or not. No other request reaches the directory.
  const std::string asked = AskedWith(kInstalled);
  const std::string look = kPreDownloadQuery;
  EXPECT_THAT(DirectoryLog(), AnyOf(ElementsAre(asked, look, asked, asked, look, AskedWith(kReleased)),
                                    ElementsAre(asked, asked, look, AskedWith(kReleased))));
  EXPECT_EQ(game_.StartCount(), 2u);
  EXPECT_TRUE(SameFiles(FilesExcept(engine_.GamePath(), {"save/"}), InstalledFiles(Game(kReleased))));
}

TEST_F(OneStartTest, TurningAutomaticUpdatesOnAsksForTheUpdateThatWaits) {
  WriteSetting("autoUpdate", false);
  StartJustBeforeARelease();
  Tell(Message::ShowMain);
  Click(L"btn_settings");
  UseDialog(L"SettingForm");
  dynamic_cast<SettingForm&>(window()).editSettings().autoUpdate = true;
  AnswerDialog(L"btn_confirm");
  Await([this] { return game_.StartCount() == 2; });
  EXPECT_EQ(controller().Snapshot().localGameVersion, kReleased);
}

INSTANTIATE_TEST_SUITE_P(, CarriedMapTest, testing::Combine(testing::ValuesIn(kMaps), testing::ValuesIn(kRequests)),
                         [](const auto& row) {
                           return std::string(std::get<1>(row.param).name) + "_" + std::get<0>(row.param).name;
                         });

}  // namespace
}  // namespace test
