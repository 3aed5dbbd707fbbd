// Updates that are cut off and taken up again, whatever the server offers by then.
#include <gmock/gmock.h>

#include <memory>

#include "engine/apply_list.h"
#include "scenario.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

struct Row {
  const char* name;
  int patchOption;
  const Release& (*next)();  // What the server has afterwards.
};

class InterruptedDownload : public Scenario, public testing::WithParamInterface<Row> {};

TEST_P(InterruptedDownload, GoesOnWhereItStopped) {
  const std::string slow_file = "ZEPH_Data/new/level2";
  publisher_.Publish(Product::kGame, GameV2());
  publisher_.AddFault({.match = slow_file, .bytesPerSecond = 1000});
  Preinstall(GameV1());
  StartLauncher();
  controller().RestartGameFlow(/*launch_after=*/false, /*honour_disable=*/false);
  ASSERT_TRUE(WaitForResumableBytes(engine_.LauncherPath("update/" + slow_file)));
  engine_.Stop();
  ExpectUnharmed(GameV1());

  const Release& next = GetParam().next();
  publisher_.ClearFaults();
  publisher_.ClearRequests();
  publisher_.Publish(Product::kGame, next);
  StartLauncher();
  EXPECT_TRUE(controller().HasTmpVersionMap());
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);

  const std::vector<Request> requests = publisher_.Requests(slow_file);
  ASSERT_EQ(requests.size(), 1u);
  if (&next == &GameV2()) {
    EXPECT_THAT(requests[0].Header("range"), Not(StartsWith("bytes=0-")));
    EXPECT_THAT(Fetched(), ElementsAre(slow_file));
  } else {
    // The third version has no use for this download of the second.
    RemoveFile(engine_.LauncherPath("update/ZEPH_Data/level0"));
  }
  ExpectInstalled(next);
}

const Row kDownloadRows[] = {{"SameVersion", 0, GameV2}, {"ServerMovedOn", 0, GameV3}};
INSTANTIATE_TEST_SUITE_P(, InterruptedDownload, testing::ValuesIn(kDownloadRows), kRowName);

// The apply step looks at the clock between two files. What is on the disk at that moment is what a kill would leave.
class KilledApply : public Scenario, public testing::WithParamInterface<Row> {
 protected:
  struct Disk {
    FileSet game;
    FileSet update;
  };

  std::vector<Disk> RecordUpdate() {
    auto disks = std::make_shared<std::vector<Disk>>();
    const auto clock = engine_.options().tickCount;
    engine_.options().tickCount = [this, disks] {
      if (LauncherController::GetInstance().Snapshot().stateId == StateId::kApplyUpdate) {
        disks->push_back({ReadFileSet(engine_.GamePath()), ReadFileSet(engine_.LauncherPath("update"))});
      }
      return 0u;
    };
    StartLauncher();
    EXPECT_EQ(UpdateGame(), StateId::kEnterGame);
    engine_.Stop();
    engine_.options().tickCount = clock;
    return *disks;
  }

  void Restore(const Disk& disk) {
    RemoveTreeA(engine_.GamePath());
    RemoveTreeA(engine_.LauncherPath("update"));
    WriteFileSet(engine_.GamePath(), disk.game);
    WriteFileSet(engine_.LauncherPath("update"), disk.update);
  }
};

TEST_P(KilledApply, EndsExactWhereverItWasKilled) {
  publisher_.SetDirectoryOptions({.patchOption = GetParam().patchOption});
  publisher_.Publish(Product::kGame, WithPatchesFrom(GameV2(), GameV1()));
  Preinstall(GameV1());
  std::vector<Disk> disks = RecordUpdate();
  ASSERT_EQ(disks.size(), 4u);
  // Two more: killed between a file and its alias, and with a journal that the disk has garbled.
  disks.push_back(disks.back());
  disks.back().game[kFileAliases[1].alias] = GameV1().files.at(kFileAliases[1].name);
  disks.push_back(disks[3]);
  disks.back().game.at("tmp_update_journal.txt") = "{\"touch";

  const Release& next = GetParam().next();
  publisher_.Publish(Product::kGame, WithPatchesFrom(next, GameV1()));
  for (size_t i = 0; i < disks.size(); ++i) {
    SCOPED_TRACE(i);
    Restore(disks[i]);
    publisher_.ClearRequests();
    StartLauncher();
    ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
    if (&next == &GameV2() && i != 4) {
      EXPECT_THAT(Fetched(), IsEmpty());
    }
    RemoveTreeA(engine_.LauncherPath("update"));  // Downloads for a version that was passed over.
    ExpectInstalled(next);
    engine_.Stop();
  }
}

const Row kApplyRows[] = {
    {"WholeFiles", 0, GameV2},
    {"Patches", 2, GameV2},
    {"WholeFilesAndServerMovedOn", 0, GameV3},
    {"PatchesAndServerMovedOn", 2, GameV3},
};
INSTANTIATE_TEST_SUITE_P(, KilledApply, testing::ValuesIn(kApplyRows), kRowName);

TEST_F(Scenario, AnApplyListOfAnotherVersionOverrulesTheInstalledMap) {
  Preinstall(GameV1());
  WriteFile(engine_.GamePath("ZEPH_Data/level0"), GameV2().files.at("ZEPH_Data/level0"));
  WriteFile(engine_.LauncherPath("update/apply_list.txt"),
            R"({"version":"10077_1_2","fileList":["ZEPH_Data/level0"]})");
  publisher_.Publish(Product::kGame, GameV3());
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV3());
}

TEST_F(Scenario, ALockedFileFailsTheApplyAndOnlyItIsRetried) {
  publisher_.Publish(Product::kGame, GameV2());
  publisher_.SetDirectoryOptions({.carryGameMap = true});
  RemoveFile(engine_.LauncherPath("save/setting.json"));
  Preinstall(GameV1());
  StartLauncher();
  {
    const base::ScopedHandle lock = OpenForReading(engine_.GamePath("ZEPH_Data/level0"), FILE_SHARE_READ);
    ASSERT_EQ(UpdateGame(), StateId::kException);
  }
  const MsgBoxRequest box = NextBox();
  EXPECT_EQ(box.detailText, L"Apply Failed( ZEPH_Data/level0 )");
  EXPECT_EQ(controller().Snapshot().localGameVersion, GameV1().version);
  ApplyList applied;
  ASSERT_TRUE(ReadApplyList(engine_.LauncherPath("update/apply_list.txt"), applied));
  EXPECT_EQ(applied.version, GameV2().version);
  EXPECT_THAT(applied.fileList, ElementsAre("ZEPH.exe", kFileAliases[1].name, "ZEPH_Data/new/level2"));

  publisher_.ClearRequests();
  ASSERT_EQ(Retry(box), StateId::kEnterGame);
  EXPECT_TRUE(game_.WaitForStart());
  ExpectInstalled(GameV2());
  EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(Scenario, AFileOverwrittenUnderAnotherSpellingComesBackWithItsRelease) {
  Release renamed = GameV2();
  renamed.files.erase("ZEPH_Data/level1");
  renamed.files["ZEPH_Data/LEVEL1"] = "other content";
  publisher_.Publish(Product::kGame, renamed);
  Preinstall(GameV1());
  StartLauncher();
  {
    const base::ScopedHandle lock = OpenForReading(engine_.GamePath("ZEPH_Data/level0"), FILE_SHARE_READ);
    ASSERT_EQ(UpdateGame(), StateId::kException);
  }

  publisher_.Publish(Product::kGame, GameV1());
  ASSERT_EQ(Retry(NextBox()), StateId::kEnterGame);
  EXPECT_TRUE(ReadFile(engine_.GamePath("ZEPH_Data/level1")) == GameV1().files.at("ZEPH_Data/level1"));
}

TEST_F(Scenario, AFileThatIsAlreadyNewIsNotPatchedTwice) {
  publisher_.Publish(Product::kGame, WithPatchesFrom(GameV2(), GameV1()));
  publisher_.SetDirectoryOptions({.patchOption = 2});
  Preinstall(GameV1());
  WriteFile(engine_.GamePath("ZEPH_Data/level0"), GameV2().files.at("ZEPH_Data/level0"));
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  ExpectInstalled(GameV2());
}

}  // namespace
}  // namespace test
