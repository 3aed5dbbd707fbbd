// Fetching the next version ahead of its release, and taking it over when it comes.
#include <gmock/gmock.h>

#include "base/string_util.h"
#include "scenario.h"
#include "services/files/md5.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kNewFile[] = "ZEPH_Data/new/level2";

class PreDownload : public Scenario {
 protected:
  PreDownload() {
    next_.files["ZEPH_Data/new/twin"] = next_.files[kNewFile];
    Preinstall(GameV1());
    publisher_.Publish(Product::kGame, GameV1());
    publisher_.Publish(Product::kPreDownload, next_);
  }

  void StartAndAccept() {
    StartLauncher();
    ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kAvailable));
    Accept();
  }

  void Accept() {
    controller().status().Set(&LauncherStatus::preDownloadWanted, true);
    controller().StartPreDownload();
  }

  void ReleaseNext() {
    publisher_.Publish(Product::kGame, next_);
    publisher_.Withdraw(Product::kPreDownload);
  }

  std::string Folder() const { return engine_.LauncherPath("update/predownload/" + next_.version); }
  std::string StoredNewFile() const { return Folder() + "/" + Md5Hex(next_.files.at(kNewFile)); }

  Release next_ = WithPatchesFrom(GameV2(), GameV1());
};

struct Row {
  const char* name;
  DirectoryOptions directory;
  // The form of the next version's patches, when there are any. Without them no server has the executable's patch.
  const char* patchExtension = ".patch";
  bool withPatches = true;
};

class FinishedPreDownload : public PreDownload, public testing::WithParamInterface<Row> {};

TEST_P(FinishedPreDownload, IsTakenOverWithoutAnyDownload) {
  const Row& row = GetParam();
  publisher_.SetDirectoryOptions(row.directory);
  if (!row.withPatches) next_.patchBases.clear();
  next_.patchExtension = row.patchExtension;
  publisher_.Publish(Product::kPreDownload, next_);
  const std::string patch_extension = row.directory.patchOption > 0 ? row.patchExtension : "";
  ASSERT_TRUE(game_.Start());
  StartAndAccept();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kFinished));
  EXPECT_TRUE(game_.WaitForMessage({2527, 0, 3}));
  EXPECT_TRUE(game_.WaitForMessage({2527, 0, 4}));
  game_.Close();
  ExpectUnharmed(GameV1());
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());

  // The twins were fetched once, and the offer had named the right size.
  EXPECT_THAT(Fetched("/predownload/"), ElementsAreArray(FetchesFromV1ToV2(patch_extension)));
  FileSet stored = ReadFileSet(Folder());
  EXPECT_EQ(stored.erase(kPreDownloadMapFile), 1u);
  int64_t bytes = 0;
  for (const auto& [name, content] : stored) bytes += content.size();
  EXPECT_EQ(controller().Snapshot().preDownloadBytes, bytes);

  RestartLauncher();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kFinished));
  ReleaseNext();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(next_);
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_THAT(frontEnd().Boxes(), IsEmpty());
  EXPECT_TRUE(WaitUntil([&] { return !PathExists(Folder()); }));
}

const std::vector<Row> kFinished = AndALastServerThatRefuses<Row>({
    {"WholeFiles", {.preDlcCheck = true}},
    {"PatchesAnnouncedByTheDirectory", {.patchOption = 2, .carryGameMap = true, .preDownloadInQuery = false}},
    {"PatchesBehindALaggingMirror", {.patchOption = 2, .firstContentServers = {"lagging/"}}},
});
INSTANTIATE_TEST_SUITE_P(, FinishedPreDownload, testing::ValuesIn(kFinished), kRowName);

TEST_F(PreDownload, HalfFinishedIsResumedByTheUpdate) {
  publisher_.AddFault({.match = kNewFile, .bytesPerSecond = 1000});
  StartAndAccept();
  ASSERT_TRUE(WaitForResumableBytes(StoredNewFile()));
  EXPECT_TRUE(controller().HasPartialPreDownload());

  ReleaseNext();
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/false);
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kKeep, -1));
  publisher_.ClearFaults();
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  ExpectInstalled(next_);
  EXPECT_EQ(NextBox().textId, L"STRING_ERROR_DLC_CLOSE");
  EXPECT_THAT(Fetched(), ElementsAre(kNewFile, "ZEPH_Data/new/twin"));
  for (const Request& request : publisher_.Requests("/game/ZEPH_Data/new/")) {
    EXPECT_THAT(request.Header("range"), testing::Not(StartsWith("bytes=0-")));
  }
}

TEST_F(PreDownload, GoesOnByItselfAfterTheGameWasStarted) {
  publisher_.AddFault({.match = kNewFile, .times = 1, .stallAfter = 100});
  StartAndAccept();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kDownloading, 1));
  ASSERT_TRUE(publisher_.WaitForRequests(kNewFile));
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  ASSERT_TRUE(game_.WaitForStart());
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kFinished));
  EXPECT_TRUE(ReadFile(StoredNewFile()) == next_.files[kNewFile]);
}

// The windows hear of a pause or a resume later, maybe after the pre-download has ended: the engine keeps the pause.
TEST_F(PreDownload, APauseLastsAsLongAsThePause) {
  publisher_.AddFault({.match = kNewFile, .stallAfter = 100});
  StartAndAccept();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kDownloading, 1));
  for (const bool paused : {true, false}) {
    controller().TogglePause();
    engine_.Flush();
    EXPECT_EQ(controller().Snapshot().preDownloadPausedByUser, paused);
  }
  publisher_.ClearFaults();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kFinished));

  // Once released, the next version is no longer on offer.
  ReleaseNext();
  frontEnd().ClearMessages();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  EXPECT_TRUE(WaitForPanel(PreDlcPanelId::kNone));
}

class DamagedPreDownload : public FinishedPreDownload {};

TEST_P(DamagedPreDownload, IsNeverInstalled) {
  publisher_.SetDirectoryOptions(GetParam().directory);
  StartAndAccept();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kFinished));
  WriteFile(StoredNewFile(), Edited(next_.files[kNewFile]));
  ReleaseNext();

  StateId state = UpdateGame();
  if (!GetParam().directory.preDlcCheck) {
    ASSERT_EQ(state, StateId::kException);
    EXPECT_FALSE(PathExists(engine_.GamePath(kNewFile)));
    state = Retry(NextBox());
  }
  ASSERT_EQ(state, StateId::kEnterGame);
  ExpectInstalled(next_);
}

const Row kDamaged[] = {{"CheckedAtOnce", {.preDlcCheck = true}}, {"CheckedWhenApplied", {}}};
INSTANTIATE_TEST_SUITE_P(, DamagedPreDownload, testing::ValuesIn(kDamaged), kRowName);

TEST_F(PreDownload, FailuresAreShownAndEndIt) {
  const auto has_ended = [&] { return !controller().Snapshot().preDownloadStep; };
  const auto map_of = [&](const std::string& version) {
    return Fault{.match = "predownload/version_map", .status = 200, .body = MakeVersionMap(version, next_.files)};
  };
  publisher_.SetDirectoryOptions({.preDownloadInQuery = false});
  const std::pair<Fault, const char*> kCases[] = {
      {{.match = "get/urls", .status = 500}, "-2\nPreDlc Request:7 Failed:500(get/urls?"},
      {{.match = "get/urls", .status = 200, .body = "{}"}, "PreDlc parse gate dlcAddr Failed:Get DlcAddr failed({})"},
      {{.match = "predownload/version_map", .status = 200, .body = "<"}, "PreDlc parse remote Failed: :"},
      {map_of(GameV1().version), "STRING_ERROR_DLC_LAST"},
      {map_of("1_2"), "PreDlc check failed:-2"},
      {{.match = "ZEPH.exe.patch", .status = 500}, "-2\n"},
      {{.match = kNewFile, .corrupt = true}, "-4\ncheck md5 error(ZEPH_Data/new/level2)"},
  };
  StartLauncher();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kAvailable));
  for (const auto& [fault, text] : kCases) {
    SCOPED_TRACE(text);
    publisher_.AddFault(fault);
    Accept();
    const MsgBoxRequest box = NextBox();
    EXPECT_THAT(base::WideToUtf8(box.detailText), StartsWith(text));
    EXPECT_EQ(box.noButtonId, L"");
    EXPECT_FALSE(controller().Snapshot().preDownloadWanted);
    frontEnd().Answer(box, kAnswerNo);
    ASSERT_TRUE(WaitUntil(has_ended));
    publisher_.ClearFaults();
  }

  // One that is no longer on offer just ends.
  publisher_.Withdraw(Product::kPreDownload);
  frontEnd().ClearMessages();
  Accept();
  ASSERT_TRUE(WaitForPanel(PreDlcPanelId::kNone));
  ASSERT_TRUE(WaitUntil(has_ended));
  EXPECT_EQ(frontEnd().Boxes().size(), std::size(kCases));
}

}  // namespace
}  // namespace test
