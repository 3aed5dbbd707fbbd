// Installing, updating, repairing and starting the game when nothing goes wrong.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/string_util.h"
#include "scenario.h"
#include "services/files/directories.h"
#include "services/files/file_digest.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

TEST_F(Scenario, FirstInstallStartsTheGameWithItsCommandLine) {
  publisher_.Publish(Product::kGame, GameV1());
  publisher_.SetDirectoryOptions({.patchOption = 2, .transToGame = R"({"server":7})"});
  WriteFile(engine_.LauncherPath("save/gid.txt"), "store-3");
  StartLauncher();
  frontEnd().ClearMessages();

  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  ASSERT_TRUE(game_.WaitForStart());
  ExpectInstalled(GameV1());
  EXPECT_EQ(game_.CommandLine(),
            engine_.GamePath("ZEPH.exe") + " " + ComputeFileMd5(engine_.GamePath(kGameMapFile))->md5 + " win 0|1");
  EXPECT_EQ(game_.WorkingDirectory(), engine_.GamePath());
  EXPECT_TRUE(frontEnd().Received({LauncherWindowMessage::HideMain}));
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());
  // With no version installed, there is nothing for a patch to start from.
  EXPECT_THAT(publisher_.Requests("/patchs/"), IsEmpty());

  std::vector<LPARAM> percents;
  for (const auto& message : frontEnd().Messages(LauncherWindowMessage::CheckProgress))
    percents.push_back(message.lparam);
  EXPECT_THAT(percents, ElementsAre(95, 100, 0, 20, 40, 60, 80, 100));

  EXPECT_EQ(ReadFile(engine_.GamePath("save/gid.txt")), "store-3");
  EXPECT_EQ(ReadJsonFile(engine_.GamePath("save/TransToGame")), ParseJson(R"({"server":7})"));
  EXPECT_FALSE(PathExists(engine_.LauncherPath("save/gid.txt")));
  EXPECT_FALSE(controller().installLog().Get(&InstallLog::firstInstall));
}

struct UpdateRow {
  const char* name;
  DirectoryOptions directory;
  const char* patchExtension = "";
  MapForm mapForm = MapForm::kRoot;
  DigestCase digestCase = DigestCase::kLower;
  // Otherwise the release has no patches at all, so that no server has the executable's patch.
  bool withPatches = true;
};

class Update : public Scenario, public testing::WithParamInterface<UpdateRow> {};

TEST_P(Update, FetchesOnlyWhatChanged) {
  const UpdateRow& row = GetParam();
  Release release = row.withPatches ? WithPatchesFrom(GameV2(), GameV1()) : GameV2();
  release.patchExtension = row.patchExtension;
  release.mapForm = row.mapForm;
  release.digestCase = row.digestCase;
  publisher_.Publish(Product::kGame, release);
  publisher_.SetDirectoryOptions(row.directory);
  Preinstall(GameV1());
  StartLauncher();

  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(release);
  EXPECT_THAT(Fetched(), ElementsAreArray(FetchesFromV1ToV2(row.directory.patchOption > 0 ? row.patchExtension : "")));
  EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::HideMain}));
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());

  publisher_.ClearRequests();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(release);
  EXPECT_THAT(Fetched(), IsEmpty());
}

const std::vector<UpdateRow> kUpdates = AndALastServerThatRefuses<UpdateRow>({
    {"WholeFiles", {}},
    {"MapInTheDirectoryAnswer", {.carryGameMap = true}, "", MapForm::kList},
    {"PatchInMemory", {.patchOption = 1}, ".patch"},
    {"PatchStreaming", {.patchOption = 2}, ".patch", MapForm::kList},
    {"PndiffInMemory", {.patchOption = 1}, ".pndiff"},
    {"PndiffStreaming", {.patchOption = 2, .useWebExtraParam = true}, ".pndiff"},
    {"PatchesBehindALaggingMirror", {.patchOption = 2, .firstContentServers = {"lagging/"}}, ".patch"},
    {"UpperCaseDigests", {.patchOption = 1}, ".patch", MapForm::kList, DigestCase::kUpper},
});
INSTANTIATE_TEST_SUITE_P(, Update, testing::ValuesIn(kUpdates), kRowName);

// A last mirror that takes the connection and never answers is asked once for each path that the other servers lack:
// the patch list, when patches are on, and the executable's patch. Each costs the update one request's time-out, after
// which the other servers' 404 stands.
class SilentLastMirror : public Scenario, public testing::WithParamInterface<int> {};

TEST_P(SilentLastMirror, CostsOneTimeOutForEachPathThatTheOthersLack) {
  constexpr auto kRequestTimeOut = std::chrono::seconds(2);
  engine_.options().timeouts.request.total = kRequestTimeOut;
  publisher_.Publish(Product::kLauncher, {"1.0.0", {{"notes.txt", "hello"}}});
  publisher_.Publish(Product::kGame, GameV2());
  publisher_.SetDirectoryOptions({.patchOption = GetParam(), .lastContentServers = {"silent/"}});
  publisher_.AddFault({.match = "/silent/", .silent = true});
  Preinstall(GameV1());
  StartLauncher();
  // With patches on, the launcher's check of itself has asked for its own patch list.
  publisher_.ClearRequests();

  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());
  EXPECT_THAT(Fetched(), ElementsAreArray(FetchesFromV1ToV2("")));
  const std::string patches = "/silent/patchs/" + GameV1().version + "/";
  std::vector<std::string> expected;
  if (GetParam() > 0) expected.push_back(patches + "patch_list.txt");
  expected.push_back(patches + "ZEPH.exe.patch");
  std::vector<std::string> asked;
  for (const Request& request : publisher_.Requests("/silent/")) asked.push_back(request.path);
  EXPECT_EQ(asked, expected);
}
INSTANTIATE_TEST_SUITE_P(, SilentLastMirror, testing::Values(0, 2),
                         [](const auto& row) { return "PatchOption" + std::to_string(row.param); });

// A first mirror that is down costs what docs/publishing.md says: one that takes the connection and never answers is
// asked three times, each until its time-out, for every request and every file before the next server is; one that
// refuses is passed over at once. The time-outs are short here, in the same proportion as the product's.
struct FirstMirrorRow {
  const char* name;
  bool silent;
};

class DownFirstMirror : public Scenario, public testing::WithParamInterface<FirstMirrorRow> {};

TEST_P(DownFirstMirror, IsAskedThreeTimesWhenSilentAndPassedOverWhenRefusing) {
  using std::chrono::steady_clock;
  // A refusal is to cost nothing, so that row has time-outs far longer than the update.
  const auto request_time_out = GetParam().silent ? std::chrono::seconds(1) : std::chrono::seconds(30);
  const auto file_time_out = 4 * request_time_out;
  engine_.options().timeouts.request.total = request_time_out;
  engine_.options().timeouts.file.total = file_time_out;
  const Release release = WithPatchesFrom(GameV2(), GameV1());
  publisher_.Publish(Product::kGame, release);
  publisher_.SetDirectoryOptions(
      {.patchOption = 2, .firstContentServers = {GetParam().silent ? std::string("silent/") : DeadServerUrl()}});
  publisher_.AddFault({.match = "/silent/", .silent = true});
  Preinstall(GameV1());
  StartLauncher();
  // The resting launcher's own look at the game's map goes first, or the update's requests would wait for it.
  ASSERT_TRUE(publisher_.WaitForRequests("/game/version_map.txt"));
  publisher_.ClearRequests();

  const steady_clock::time_point start = steady_clock::now();
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/false);
  // Each small request and each wave of files costs at most three time-outs.
  const auto budget = kWaitLimit + 3 * (4 * request_time_out + 2 * file_time_out);
  engine_.Flush();
  ASSERT_TRUE(WaitUntil([&] { return !IsBusy(controller().Snapshot().stateId); }, budget));
  const steady_clock::time_point finished = steady_clock::now();
  const auto took = finished - start;
  engine_.Flush();
  ExpectInstalled(release);
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());

  // At rest the launcher looks at the game's map again, which is no part of the update.
  std::vector<Request> live = publisher_.Requests("/game/");
  std::erase_if(live, [&](const Request& request) { return request.received > finished; });
  ASSERT_THAT(live, Not(IsEmpty()));
  if (!GetParam().silent) {
    EXPECT_LT(took, request_time_out);
    return;
  }
  // The small requests go one after the other, and the files together, so the update waits three time-outs for each
  // request and three for the files. The probe asks for the first byte of a patch that is fetched later.
  const auto what = [](const Request& request, const std::string& folder) {
    return request.path.substr(folder.size()) + (request.Header("range") == "bytes=0-0" ? " (probe)" : "");
  };
  const std::vector<std::string> files = FetchesFromV1ToV2(".patch");
  int small_requests = 0;
  for (const Request& request : live) {
    const std::string asked = what(request, "/game/");
    int silent_tries = 0;
    for (const Request& silent : publisher_.Requests("/silent/")) {
      silent_tries += what(silent, "/silent/") == asked && silent.received < request.received;
    }
    EXPECT_EQ(silent_tries, 3) << asked;
    if (std::ranges::find(files, asked) == files.end()) ++small_requests;
    std::printf("%s: asked of the live server after %.1f s\n", asked.c_str(),
                std::chrono::duration<double>(request.received - start).count());
  }
  EXPECT_EQ(small_requests, 3);  // the version map, the patch list and the probe
  EXPECT_GE(took, 3 * (small_requests * request_time_out + file_time_out));
}
INSTANTIATE_TEST_SUITE_P(, DownFirstMirror,
                         testing::Values(FirstMirrorRow{"Silent", true}, FirstMirrorRow{"Refusing", false}), kRowName);

class AwkwardUpdate : public Update {};

// The executable stays the same, so its patch cannot tell which extension the servers use.
TEST_P(AwkwardUpdate, FilesShrinkBecomeEmptyOrEqualAnother) {
  Release before = GameV1();
  before.files["was_empty"] = "";
  Release after = WithPatchesFrom({"10077_1_2", before.files}, before);
  after.patchExtension = GetParam().patchExtension;
  after.files["ZEPH_Data/level0"].resize(100);
  after.files["ZEPH_Data/level1"].clear();
  after.files["was_empty"] = after.files["twin"] = after.files["ZEPH_Data/level0"];
  after.files["twin.cfg"] = "shares its name with a resume file";
  after.files["new_and_empty"] = "";
  publisher_.Publish(Product::kGame, after);
  publisher_.SetDirectoryOptions(GetParam().directory);
  Preinstall(before);
  WriteFileSet(engine_.LauncherPath("update"),
               {{"twin", RandomBytes(5000)}, {"ZEPH_Data/level1", "stale"}, {"new_and_empty", "stale"}});
  StartLauncher();

  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(after);
}

const UpdateRow kAwkwardUpdates[] = {
    {"WholeFiles", {}}, {"InMemory", {.patchOption = 1}, ".pndiff"}, {"Streaming", {.patchOption = 2}, ".patch"}};
INSTANTIATE_TEST_SUITE_P(, AwkwardUpdate, testing::ValuesIn(kAwkwardUpdates), kRowName);

TEST_F(Scenario, AFileMayTurnIntoAFolderAndBack) {
  publisher_.Publish(Product::kGame, {"10077_1_1", {{"data/a", "file"}, {"b/c/d", "in a folder"}}});
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  WriteFile(engine_.GamePath("b/screenshot"), "the player's");
  WriteFile(engine_.LauncherPath("update/data/a"), "passed over");

  const Release next{"10077_1_2", {{"data/a/e/f", "in a folder now"}, {"b", "a file now"}}};
  publisher_.Publish(Product::kGame, next);
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  EXPECT_EQ(ReadFile(engine_.GamePath("b.~old/screenshot")), "the player's");
  RemoveTreeA(engine_.GamePath("b.~old"));
  RemoveFile(engine_.GamePath("data/a.~old"));
  ExpectInstalled(next);
}

TEST_F(Scenario, RepairFetchesTheDamagedAndTheMissingFile) {
  publisher_.Publish(Product::kGame, GameV1());
  Preinstall(GameV1());
  WriteFile(engine_.GamePath("ZEPH_Data/level0"), Edited(GameV1().files.at("ZEPH_Data/level0")));
  WriteFile(engine_.GamePath(kFileAliases[1].alias), "damaged");
  RemoveFile(engine_.GamePath("ZEPH_Data/level1"));
  WriteFile(engine_.GamePath("save/slot1"), "progress");
  // A list that vouches for a file must not keep it from being repaired.
  WriteFile(engine_.LauncherPath("update/apply_list.txt"),
            R"({"version":"10077_1_1","fileList":["ZEPH_Data/level0"]})");
  StartLauncher();

  EngineHarness::RunOnUi([&] { controller().RepairCleanup(); });
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  ExpectInstalled(GameV1());
  EXPECT_THAT(Fetched(), ElementsAre("ZEPH_Data/level0", "ZEPH_Data/level1"));
  EXPECT_EQ(ReadFile(engine_.GamePath("save/slot1")), "progress");
}

TEST_F(Scenario, LowDiskSpaceWaitsForTheUsersWord) {
  publisher_.Publish(Product::kGame, GameV1());
  engine_.SetFreeSpace(1 << 30);
  StartLauncher();

  ASSERT_EQ(UpdateGame(), StateId::kException);
  frontEnd().Answer(NextBox(), kAnswerNo);
  ASSERT_EQ(engine_.WaitForRest(), StateId::kException);
  EXPECT_TRUE(controller().Snapshot().errorBoxShown);
  EXPECT_THAT(Fetched(), IsEmpty());

  ASSERT_EQ(UpdateGame(), StateId::kException);
  frontEnd().Answer(NextBox(), kAnswerYes);
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  ExpectInstalled(GameV1());
  EXPECT_EQ(frontEnd().Boxes().size(), 2u);
}

TEST_F(Scenario, TheWindowStaysWhenTheGameCannotStart) {
  Release broken = GameV1();
  broken.files["ZEPH.exe"] = "not a program";
  publisher_.Publish(Product::kGame, broken);
  StartLauncher();
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  EXPECT_EQ(NextBox().textId, L"STRING_ERROR_CHECK_GAME_FAILED");

  publisher_.Publish(Product::kGame, GameV2());
  ASSERT_TRUE(game_.Start());
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  EXPECT_EQ(NextBox().textId, L"STRING_ERROR_EXCEED_MAX_GAME_INSTANCE");
  EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::HideMain}));
}

// The windows may ask for an update that they find waiting before they hear that the game was started.
TEST_F(Scenario, AFlowThatNobodyAskedForIsDroppedOnceTheGameWasStarted) {
  publisher_.Publish(Product::kGame, GameV1());
  Preinstall(GameV1());
  // Each flow asks the directory, and so does each rest when it looks for the newest version.
  StartLauncher();
  ASSERT_TRUE(publisher_.WaitForRequests("get/urls", 2));
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  ASSERT_TRUE(game_.WaitForStart());
  ASSERT_TRUE(publisher_.WaitForRequests("get/urls", 4));
  EXPECT_TRUE(controller().Snapshot().gameStartedForRequest);

  publisher_.ClearRequests();
  controller().RestartGameFlow(/*launch_after=*/true, /*honour_disable=*/true, /*unasked=*/true);
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  EXPECT_THAT(publisher_.Requests("get/urls"), IsEmpty());

  // Any request of the player's, even the launcher's check, lets the next one through.
  controller().RestartLauncherCheck();
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  EXPECT_FALSE(controller().Snapshot().gameStartedForRequest);
  publisher_.ClearRequests();
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/true, /*unasked=*/true);
  EXPECT_TRUE(publisher_.WaitForRequests("get/urls"));
  EXPECT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
}

// The windows start an update that they find waiting at each refresh until they hear that a flow runs, so a second
// request of theirs may come while the first flow runs. It must not start that flow over.
TEST_F(Scenario, AFlowThatNobodyAskedForLeavesARunningFlowAlone) {
  publisher_.Publish(Product::kGame, GameV2());
  Preinstall(GameV1());
  StartLauncher();
  ASSERT_TRUE(publisher_.WaitForRequests("get/urls", 2));
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);

  publisher_.ClearRequests();
  // Holds the flow at the content servers' map until the second request has been made.
  publisher_.AddFault({.match = "game/version_map.txt", .times = 1, .silent = true});
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/true, /*unasked=*/true);
  ASSERT_TRUE(publisher_.WaitForRequests("game/version_map.txt"));
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/true, /*unasked=*/true);
  publisher_.ClearFaults();
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
  // The rest looks for the next version first at the pre-download's address. Before that, one flow asked the directory.
  ASSERT_TRUE(publisher_.WaitForRequests("pre_download"));
  const std::vector<Request> asked = publisher_.Requests();
  const auto rest = std::ranges::find_if(asked, [](const Request& request) { return request.path == "/pre_download"; });
  EXPECT_EQ(std::count_if(asked.begin(), rest, [](const Request& request) { return request.path == "/get/urls"; }), 1);
}

TEST_F(Scenario, TheRestingLauncherNoticesAReleaseAndChecksItselfAgain) {
  using namespace std::chrono_literals;
  publisher_.Publish(Product::kGame, GameV1());
  publisher_.Publish(Product::kLauncher, {"1.0.0", {{"notes.txt", "hello"}}});
  Preinstall(GameV1());
  StartLauncher();
  ASSERT_TRUE(WaitForMessage({LauncherWindowMessage::ContentReload}));
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kNone));
  EXPECT_FALSE(controller().GameUpdatePending());

  frontEnd().ClearMessages();
  publisher_.ClearRequests();
  Release list_form = GameV2();
  list_form.mapForm = MapForm::kList;
  publisher_.Publish(Product::kGame, list_form);
  engine_.AdvanceTickCount(31min);
  ASSERT_TRUE(WaitForMessage({LauncherWindowMessage::GameButtonRefresh}));
  EXPECT_EQ(controller().Snapshot().remoteGameVersion, GameV2().version);
  EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::ContentReload}));
  EXPECT_THAT(publisher_.Requests(kLauncherMapFile), IsEmpty());

  engine_.AdvanceTickCount(12h);
  EXPECT_TRUE(WaitForMessage({LauncherWindowMessage::ContentReload}));
  EXPECT_TRUE(publisher_.WaitForRequests(kLauncherMapFile));
}

TEST_F(Scenario, AllFiveTelemetryBodiesArrive) {
  publisher_.Publish(Product::kGame, GameV2());
  Preinstall(GameV1());
  StartLauncher();
  controller().installLog().Set(&InstallLog::firstInstall, false);
  controller().ReportUiClick("click_button", "Update");
  EngineHarness::RunOnUi([&] {
    LauncherSettings settings = controller().settings();
    settings.closeToHide = true;
    controller().ApplySettings(settings);
  });
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  ASSERT_TRUE(game_.WaitForStart());

  using Members = std::map<std::string, std::string>;
  const Members kEvents[] = {
      {{"log_type", "pnrolepcstarteruiclick"}, {"action", "update"}},
      {{"log_type", "pnrolepcstartersetting"}, {"close_set", "1"}},
      {{"log_type", "pnrolepclauncherdetail"}, {"action_id", "13"}, {"ip", Publisher::kPublicIp}},
      {{"log_type", "pnrolepclauncherdetail"}, {"action_id", "23"}, {"game_version", GameV2().version}},
      {{"log_type", "pnrolepclauncher"}, {"step", "pre_install"}, {"download_game_version", GameV2().version}},
  };
  for (const Members& members : kEvents) {
    const auto matches = [&](const std::string& body) {
      const Json::Value event = ParseJson(body).value_or(Json::Value());
      return std::ranges::all_of(members, [&](const auto& member) { return event[member.first] == member.second; });
    };
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::any_of(publisher_.Events(), matches); }))
        << testing::PrintToString(members);
  }
  EXPECT_THAT(publisher_.Attributions(), testing::IsSupersetOf({HasSubstr("event_name=click_launch_start_open&"),
                                                                HasSubstr("event_name=apply_update_game_success&")}));
}

}  // namespace
}  // namespace test
