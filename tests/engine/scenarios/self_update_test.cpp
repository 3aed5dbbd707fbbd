// The launcher bringing its own files up to date, with the real replacement process.
#include <gmock/gmock.h>

#include <atomic>
#include <memory>

#include "base/string_util.h"
#include "scenario.h"
#include "services/files/file_io.h"
#include "services/system/built_in_fonts.h"
#include "services/system/self_update.h"
#include "support/paths.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Record = TestFrontEnd::Record;

// Plays releases of the launcher's own files through a publisher and checks what is fetched, what
// lands in the launcher's folder and what stays pending. A test puts old_ on disk, shapes next_
// for its case, publishes and only then starts the launcher, which checks itself at the start. The
// archive is swapped while the launcher runs, but the executable and the files under "cef" wait in
// the update folder until it has stopped. So the tests look at the folder in two stages: before
// the stop, and after a replacement process or ApplyPendingCefUpdate has run.
constexpr char kFont[] = "ScenarioSans.ttf";

class SelfUpdate : public Scenario {
 protected:
  SelfUpdate() {
    // The executable is left out, so the two releases share its bytes and only a test that changes
    // it gets an update of the executable.
    for (const char* path : {"resources.zip", "cef/runtime.dll", kFont}) next_.files[path] = Edited(old_.files[path]);
    // The old release lacks both of these paths, so there is nothing to patch from and they are
    // fetched whole.
    next_.files["cef/locales/zh.pak"] = "new";
    next_.files["cef/locales/zh.pak.cfg"] = "shares its name with a resume file";
  }

  // The map is made from old_ as it stands, so a test that alters the old files must do so before
  // this call.
  void InstallOld() {
    WriteFileSet(engine_.LauncherPath(), old_.files);
    WriteFile(engine_.LauncherPath(kLauncherMapFile), MakeVersionMap(old_.version, old_.files));
  }

  // Of the files that `release` has.
  testing::AssertionResult FolderHolds(const Release& release) {
    // Reads back only the paths that the release names, so further files in the folder, such as
    // the version map, do not make the comparison fail.
    FileSet files;
    for (const auto& [path, content] : release.files) files[path] = ReadFile(engine_.LauncherPath(path));
    return SameFiles(files, release.files);
  }

  // The executable is no program, so no replacement process runs unless a test sees to it.
  Release old_{"1.0.0",
               {{"launcher.exe", RandomBytes(4000, 1)},
                {"resources.zip", RandomBytes(4000, 2)},
                {"cef/runtime.dll", RandomBytes(4000, 3)},
                {kFont, RandomBytes(4000, 4)}}};
  // Copies the files of old_, which must therefore be declared first.
  Release next_{"1.1.0", old_.files};
};

TEST_F(SelfUpdate, ReplacesExecutableArchiveRuntimeAndFonts) {
  // A real program in place of the random bytes, so that the replacement process can run.
  old_.files["launcher.exe"] = ReadFile(LAUNCHER_EXE);
  // The new launcher is played by the game, which tells when it has been started.
  next_.files["launcher.exe"] = GameDriver::Executable();
  InstallOld();
  Release patch_base = old_;
  // Without the executable in the base there is no patch for it. The launcher has to fetch it
  // whole, while the archive, the runtime and the font come as patches.
  patch_base.files.erase("launcher.exe");
  next_.patchExtension = ".patch";
  publisher_.Publish(Product::kLauncher, WithPatchesFrom(next_, patch_base));
  publisher_.SetDirectoryOptions({.patchOption = 2, .forceUpdateLauncher = true});

  StartLauncher();
  EXPECT_THAT(
      Fetched("/launcher/"),
      ElementsAre("cef/locales/zh.pak", "cef/locales/zh.pak.cfg", "launcher.exe", "patchs/1_0_0/ScenarioSans.ttf.patch",
                  "patchs/1_0_0/cef/runtime.dll.patch", "patchs/1_0_0/resources.zip.patch"));
  // While the launcher runs, the archive is the only old file that has changed in place.
  // Executable, runtime and font still have their old bytes.
  Release running = old_;
  running.files["resources.zip"] = next_.files["resources.zip"];
  EXPECT_TRUE(FolderHolds(running));
  EXPECT_EQ(frontEnd().record().Get(&Record::skinReloads), 1);
  EXPECT_TRUE(ReadFile(engine_.LauncherPath("update/tmp_resources.zip")) == next_.files["resources.zip"]);

  // A forced update offers no second button, hence the empty id.
  const MsgBoxRequest box = NextBox();
  EXPECT_EQ(box.textId, L"STRING_UPDATE_LAUNCHER");
  EXPECT_EQ(box.noButtonId, L"");
  frontEnd().Answer(box, kAnswerNo);  // Closing a forced prompt counts as agreeing.
  EXPECT_TRUE(WaitUntil([&] { return frontEnd().record().Get(&Record::closed); }));
  engine_.Stop();

  // The new executable starts only once the replacement has done its work, so this wait must come
  // before the folder is compared.
  ASSERT_TRUE(game_.WaitForStart());
  game_.Close();
  EXPECT_TRUE(FolderHolds(next_));
  const std::string installed_font = base::WideToUtf8(GetFontsFolder()) + "\\" + kFont;
  EXPECT_TRUE(ReadFile(installed_font) == next_.files[kFont]);
  // This copy lies in the fonts folder and not under LauncherPath, so the test takes it away
  // itself.
  RemoveFile(installed_font);

  // A second start must find the new version on disk and ask for none of its files, or the
  // launcher would update itself again at each start.
  publisher_.ClearRequests();
  StartLauncher();
  EXPECT_EQ(controller().Snapshot().launcherVersion, next_.version);
  EXPECT_FALSE(controller().Snapshot().SelfUpdatePending());
  EXPECT_THAT(Fetched("/launcher/"), IsEmpty());
}

TEST_F(SelfUpdate, ADeclinedUpdateLetsTheGameStartAndStaysPending) {
  InstallOld();
  // With the same font and executable in both releases, only the archive and files under "cef"
  // differ.
  next_.files[kFont] = old_.files[kFont];
  publisher_.Publish(Product::kLauncher, next_);
  publisher_.Publish(Product::kGame, GameV1());
  StartLauncher();
  const MsgBoxRequest box = NextBox();
  // This prompt can be declined: it has a cancel button, and the same answer that agreed to the
  // forced update now refuses.
  EXPECT_EQ(box.noButtonId, L"STRING_CANCEL");
  frontEnd().Answer(box, kAnswerNo);
  ASSERT_EQ(UpdateGame(/*launch=*/true), StateId::kEnterGame);
  EXPECT_TRUE(game_.WaitForStart());
  // Still the one box from the start: launching the game did not ask again.
  EXPECT_EQ(frontEnd().Boxes().size(), 1u);

  // The replacement never runs, and a further release comes.
  next_.version = "1.2.0";
  next_.files["cef/extra.bin"] = "extra";
  publisher_.Publish(Product::kLauncher, next_);
  publisher_.ClearRequests();
  RestartLauncher();
  EXPECT_TRUE(controller().Snapshot().cefUpdatePending);
  // What waits from 1.1.0 and is unchanged in 1.2.0, such as runtime.dll and zh.pak, must not be
  // fetched again. The matcher leaves open whether zh.pak.cfg is.
  EXPECT_THAT(Fetched("/launcher/"), testing::IsSubsetOf({"cef/extra.bin", "cef/locales/zh.pak.cfg"}));
  engine_.Stop();
  // Does in the test's own process what no replacement process has done, and only after the engine
  // has stopped.
  ApplyPendingCefUpdate();
  EXPECT_TRUE(FolderHolds(next_));
}

TEST_F(SelfUpdate, TheGamesFilesLeaveTheLaunchersAloneInTheUpdateFolder) {
  InstallOld();
  next_.files[kFont] = old_.files[kFont];
  publisher_.Publish(Product::kLauncher, next_);
  Release game = GameV1();
  // The first path differs from the launcher's waiting runtime file in case only, which Windows
  // ignores when it opens files. Unless the two products are kept apart, one download would
  // overwrite the other.
  for (const char* path : {"CEF/runtime.dll", "cef_update.txt", "apply_list.txt"}) game.files[path] = "the game's";
  publisher_.Publish(Product::kGame, game);
  // Every file gets a slice of its own, so the apply list is written between any two.
  engine_.options().tickCount = [now = std::make_shared<std::atomic<uint32_t>>()] {
    return LauncherController::GetInstance().Snapshot().stateId == StateId::kApplyUpdate ? *now += 1000 : now->load();
  };
  StartLauncher();
  ASSERT_EQ(UpdateGame(), StateId::kEnterGame);
  engine_.Stop();

  ApplyPendingCefUpdate();
  EXPECT_TRUE(FolderHolds(next_));
  // The waiting archive belongs to the launcher, so it goes before the game's installation is
  // checked.
  RemoveFile(engine_.LauncherPath("update/tmp_resources.zip"));
  ExpectInstalled(game);
}

TEST_F(SelfUpdate, AnArchiveDroppedByAFailedUpdateComesBackWithItsRelease) {
  InstallOld();
  next_.files.erase("resources.zip");
  publisher_.Publish(Product::kLauncher, next_);
  // The missing runtime file makes the update fail after the archive has already been dropped.
  publisher_.AddFault({.match = "runtime.dll", .status = 404});
  StartLauncher();
  ASSERT_FALSE(PathExists(engine_.LauncherPath("resources.zip")));

  // The old release is on offer again. Judging by the version alone could pass the folder as
  // complete, although its archive is gone.
  publisher_.Publish(Product::kLauncher, old_);
  RestartLauncher();
  EXPECT_TRUE(FolderHolds(old_));
}

TEST_F(SelfUpdate, AWaitingDownloadIsWithdrawnBeforeANewerOneOverwritesIt) {
  InstallOld();
  // A changed executable is what makes launcherUpdatePending true below.
  next_.files["launcher.exe"] = RandomBytes(4000, 5);
  next_.files[kFont] = old_.files[kFont];
  publisher_.Publish(Product::kLauncher, next_);
  StartLauncher();
  ASSERT_TRUE(controller().Snapshot().launcherUpdatePending);

  // The longer content changes every digest, so nothing that waits in the update folder fits the
  // newer release.
  for (auto& [path, content] : next_.files) content += "newer";
  publisher_.Publish(Product::kLauncher, next_);
  // The newer executable breaks off after ten bytes, so this update cannot complete. The earlier
  // one must be withdrawn by then, since a list left behind could apply a mix of two releases.
  publisher_.AddFault({.match = "launcher.exe", .cutAfter = 10});
  controller().RestartLauncherCheck();
  ASSERT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  EXPECT_FALSE(controller().Snapshot().SelfUpdatePending());
  EXPECT_FALSE(PathExists(GetCefUpdateListPath()));
}

TEST_F(SelfUpdate, WithoutAMapItHashesItsFilesAndDropsAnArchiveThatTheServerHasNot) {
  // The files go to disk before two of them are erased from the release, and no version map is
  // written beside them.
  WriteFileSet(engine_.LauncherPath(), old_.files);
  old_.files.erase("resources.zip");
  old_.files.erase(kFont);
  publisher_.Publish(Product::kLauncher, old_);
  StartLauncher();
  EXPECT_THAT(Fetched("/launcher/"), IsEmpty());
  EXPECT_FALSE(PathExists(engine_.LauncherPath("resources.zip")));
  // The last path handed over for opening is empty, so the front end no longer uses the archive
  // that was deleted.
  EXPECT_EQ(frontEnd().record().Get(&Record::openedArchives).back(), L"");
  // The map is written anew from the hashed files and lists only what the server's release has.
  EXPECT_EQ(ReadFile(engine_.LauncherPath(kLauncherMapFile)), MakeVersionMap(old_.version, old_.files));
}

}  // namespace
}  // namespace test
