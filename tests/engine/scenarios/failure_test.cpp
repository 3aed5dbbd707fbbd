// Servers and disks that let an update down: the user is told, nothing is harmed, and a retry succeeds.
#include <gmock/gmock.h>

#include "base/string_util.h"
#include "scenario.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

struct FailureRow {
  const char* name;
  Fault fault;
  // How the detail line of the error box begins and ends.
  const char* begin;
  const char* end;
};

constexpr char kEscapingMap[] = R"({"../evil.exe":{"md5":"0123456789abcdef0123456789abcdef","size":1}})";
constexpr char kClashingMap[] = R"({"A":{"md5":"1","size":1},"a":{"md5":"2","size":1}})";

const FailureRow kFailures[] = {
    {"DirectoryDown",
     {.match = "get/urls", .status = 503},
     "-2\nRequest Failed:503(get/urls?key=WIN10CN_10077_1_1&",
     "/)"},
    {"DirectoryHangsUp", {.match = "get/urls", .drop = true}, "-2\nRequest Failed:", "/)"},
    {"DirectoryNotJson", {.match = "get/urls", .status = 200, .body = "<html>"}, "Parse Failed:", "(<html>)"},
    {"DirectoryLongPage",
     {.match = "get/urls", .status = 200, .body = std::string(129, '<')},
     "Parse Failed:",
     "(The information has been saved to file:exception/response.txt)"},
    {"DirectoryWithoutServers", {.match = "get/urls", .status = 200, .body = "[{}]"}, "Invalid DlcAddr([{}])", ""},
    {"MapMissing", {.match = "version_map", .status = 404}, "-2\nRequest Failed:404(version_map.txt/)", ""},
    {"MapNotJson", {.match = "version_map", .status = 200, .body = "<html>"}, "Load Failed:", "(<html>)"},
    {"MapLeavesTheFolder", {.match = "version_map", .status = 200, .body = kEscapingMap}, "Load Failed:", "}})"},
    {"MapEmpty", {.match = "version_map", .status = 200, .body = "{}"}, "Load Failed:", "({})"},
    {"MapIsAnErrorPage", {.match = "version_map", .status = 200, .body = R"({"error":{}})"}, "Load Failed:", "}})"},
    {"MapClashes", {.match = "version_map", .status = 200, .body = kClashingMap}, "Load Failed:Invalid entry: a", ""},
    {"MapIsAHugePage", {.match = "version_map", .status = 200, .body = std::string(1 << 20, '<')}, "Load", "<..."},
    {"ProbeFails", {.match = "ZEPH.exe.patch", .status = 500}, "-2\n", "(patchs/10077_1_1/ZEPH.exe.patch/)"},
    {"FileMissing", {.match = "level0", .status = 404, .body = "gone"}, "-3\n0,404", "(ZEPH_Data/level0)"},
    {"FileCutOff", {.match = "level0", .cutAfter = 0}, "-3\n18,206", "(ZEPH_Data/level0)"},
    {"FileIncomplete", {.match = "level0", .range = RangeFault::kFirstHalf}, "-1\nincomplete:", "(ZEPH_Data/level0)"},
    {"FileCorrupt", {.match = "level0", .corrupt = true}, "-4\ncheck md5 error(ZEPH_Data/level0)", ""},
};

class ServerFailure : public Scenario, public testing::WithParamInterface<FailureRow> {};

TEST_P(ServerFailure, IsSilentForTheLauncherAndShownForTheGame) {
  const FailureRow& row = GetParam();
  publisher_.Publish(Product::kLauncher, {"2.0.0", {{"ZEPH_Data/level0", "suffers what the game's file does"}}});
  publisher_.Publish(Product::kGame, GameV2());
  publisher_.AddFault(row.fault);
  Preinstall(GameV1());

  StartLauncher();
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());
  const bool launcher_affected = row.fault.match != "ZEPH.exe.patch";
  EXPECT_EQ(controller().Snapshot().launcherVersion, launcher_affected ? "1.0.0" : "2.0.0");

  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kException);
  const MsgBoxRequest box = NextBox();
  EXPECT_EQ(box.titleId, L"STRING_ERROR_NOTICE");
  EXPECT_EQ(box.text, L"STRING_ERROR_UPDATE");
  EXPECT_EQ(box.noButtonId, L"STRING_CANCEL");
  EXPECT_EQ(box.yesButtonId, L"STRING_ERROR_RETRY");
  EXPECT_THAT(base::WideToUtf8(box.detailText), AllOf(StartsWith(row.begin), EndsWith(row.end)));
  const bool saved = box.detailText.ends_with(L"response.txt)");
  EXPECT_EQ(ReadFile(engine_.LauncherPath("exception/response.txt")), saved ? row.fault.body : "");
  EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::HideMain}));
  ExpectUnharmed(GameV1());
  EngineHarness::Flush();
  EXPECT_THAT(publisher_.Events(), Contains(HasSubstr(R"("action_type":"exception")")));

  publisher_.ClearFaults();
  ASSERT_EQ(Retry(box), StateId::kEnterGame);
  ExpectInstalled(GameV2());
}

INSTANTIATE_TEST_SUITE_P(, ServerFailure, testing::ValuesIn(kFailures), kRowName);

TEST_F(Scenario, ADeadServerAndAMissingPatchListAreNoFailure) {
  publisher_.Publish(Product::kGame, GameV2());
  publisher_.SetDirectoryOptions({.patchOption = 2, .firstContentServers = {DeadServerUrl()}});
  Preinstall(GameV1());
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
}

struct PatchRow {
  const char* name;
  int patchOption;
  bool damagedBase;  // Otherwise the servers do not have the patch that they list.
  const wchar_t* detail;
};

class UselessPatch : public Scenario, public testing::WithParamInterface<PatchRow> {};

TEST_P(UselessPatch, LeavesTheFileAloneAndTheNextRunFetchesItWhole) {
  const std::string path = "ZEPH_Data/level0";
  publisher_.Publish(Product::kGame, WithPatchesFrom(GameV2(), GameV1()));
  publisher_.SetDirectoryOptions({.patchOption = GetParam().patchOption});
  Preinstall(GameV1());
  std::string installed = GameV1().files.at(path);
  if (GetParam().damagedBase) {
    installed[10] ^= 1;
    WriteFile(engine_.GamePath(path), installed);
  } else {
    publisher_.RemoveFile("game/patchs/10077_1_1/" + path + ".patch");
  }
  StartLauncher();

  ASSERT_EQ(UpdateGame(), StateId::kException);
  EXPECT_EQ(NextBox().detailText, GetParam().detail);
  EXPECT_TRUE(ReadFile(engine_.GamePath(path)) == installed);
  EXPECT_EQ(controller().Snapshot().localGameVersion, GameV1().version);

  RestartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
  EXPECT_THAT(Fetched(), Contains(path));
}

const PatchRow kUselessPatches[] = {
    {"InMemory", 1, true, L"Apply Failed( ZEPH_Data/level0(10000) )"},
    {"Streaming", 2, true, L"Apply Failed( ZEPH_Data/level0(0) )"},
    {"NotOnTheServer", 2, false, L"-3\n0,404(patchs/10077_1_1/ZEPH_Data/level0.patch)"},
};
INSTANTIATE_TEST_SUITE_P(, UselessPatch, testing::ValuesIn(kUselessPatches), kRowName);

TEST_F(Scenario, AnAliasThatCannotBeMadeIsAFailure) {
  publisher_.Publish(Product::kGame, GameV1());
  Preinstall(GameV1());
  const std::string alias = engine_.GamePath(kFileAliases[1].alias);
  RemoveFile(alias);
  MakeDirsA(alias);
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kException);

  RemoveTreeA(alias);
  ASSERT_EQ(Retry(NextBox()), StateId::kEnterGame);
  ExpectInstalled(GameV1());
}

TEST_F(Scenario, AMapThatCannotBeWrittenOrPromotedIsAFailure) {
  publisher_.Publish(Product::kGame, GameV2());
  Preinstall(GameV1());
  StartLauncher();
  const auto expect_write_failure = [&](const std::string& name) {
    ASSERT_EQ(UpdateGame(), StateId::kException);
    EXPECT_THAT(base::WideToUtf8(NextBox().detailText),
                AllOf(StartsWith("Write Failed:"), EndsWith("\\" + name + ")")));
    EXPECT_EQ(controller().Snapshot().localGameVersion, GameV1().version);
  };

  MakeDirsA(engine_.GamePath(kTmpGameMapFile));
  expect_write_failure(kTmpGameMapFile);
  EXPECT_THAT(Fetched(), IsEmpty());
  RemoveTreeA(engine_.GamePath(kTmpGameMapFile));
  {
    const base::ScopedHandle lock = OpenForReading(engine_.GamePath(kGameMapFile), FILE_SHARE_READ);
    expect_write_failure(kGameMapFile);  // After the files were applied,
    expect_write_failure(kGameMapFile);  // and with nothing left to apply.
  }
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
}

}  // namespace
}  // namespace test
