// The list of waiting browser-runtime files, and starting programs. The whole replacement is tested in tests/app.
#include "services/system/self_update.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/system/child_environment.h"
#include "services/system/process.h"
#include "support/environment.h"
#include "support/game/game_driver.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

// Runs ApplyPendingCefUpdate and RunProgram against real files and real processes in temporary
// directories. The update case applies one list twice, first with a target file held open and then
// with it free, and checks after each pass what was installed and what is still listed. The
// starting cases check which image runs, which calls fail, and which environment the child sees
// once the test has changed its own.
TEST(SelfUpdateTest, OnlyRuntimeFilesThatCanStillBeInstalledStayListed) {
  const test::TempDir dir;
  test::WriteFile(dir.Path("launcher/update/cef/locales/中文.pak"), "pak");
  test::WriteFile(dir.Path("launcher/update/cef/busy.dll"), "new");
  test::WriteFile(dir.Path("launcher/cef/busy.dll"), "old");
  test::WriteFile(dir.Path("launcher/escaping"), "x");
  // The list and its entries are relative paths, so they resolve against the launcher directory
  // from here on.
  const test::ScopedWorkingDirectory working_directory(dir.Path("launcher"));
  WriteStringListJson("update/cef_update.txt",
                      {"cef/busy.dll", "cef/../../escaping", "cef/gone.dll", "cef/locales/中文.pak"});
  {
    // Sharing nothing but reading makes replacing the file fail. The handle closes with this
    // block, so the second pass finds the file free.
    const base::ScopedHandle in_use = OpenForReading("cef/busy.dll", FILE_SHARE_READ);
    ApplyPendingCefUpdate();
  }
  EXPECT_EQ(test::ReadFile(dir.Path("launcher/cef/locales/中文.pak")), "pak");
  EXPECT_FALSE(FileExists("update/cef/locales/中文.pak"));
  // From the launcher directory, cef/../../escaping leads one level above it, which is where the
  // file would have landed.
  EXPECT_FALSE(FileExists(dir.Path("escaping")));
  EXPECT_EQ(test::ReadFile(dir.Path("launcher/cef/busy.dll")), "old");
  std::list<std::string> left;
  EXPECT_TRUE(ReadStringListJson("update/cef_update.txt", left));
  // The installed entry, the escaping one and the one without a waiting file are all dropped. Just
  // the locked file is worth another try.
  EXPECT_THAT(left, testing::ElementsAre("cef/busy.dll"));

  ApplyPendingCefUpdate();
  EXPECT_EQ(test::ReadFile(dir.Path("launcher/cef/busy.dll")), "new");
  // An empty list is not written back: the file itself goes.
  EXPECT_FALSE(FileExists("update/cef_update.txt"));
}

TEST(RunProgramTest, StartsTheNamedProgramAndNotOneThatItsPathBeginsWith) {
  constexpr char kShell[] = "C:\\Windows\\System32\\cmd.exe";
  const test::TempDir dir;
  // CreateProcess tries an unquoted path at each blank, so "Ostrevain Game/shell.exe" would first
  // be taken as Ostrevain.exe with arguments.
  test::WriteFile(dir.Path("Ostrevain.exe"), "planted");
  test::WriteFile(dir.Path("Ostrevain Game/shell.exe"), test::ReadFile(kShell));
  ASSERT_TRUE(RunProgram(dir.WidePath("Ostrevain Game/shell.exe"), L"/c echo.>started", dir.WidePath()));
  EXPECT_TRUE(test::WaitUntil([&] { return FileExists(dir.Path("started")); }));
  // Windows refuses to delete the image of a running process, so success here also shows that the
  // shell has ended.
  EXPECT_TRUE(test::WaitUntil([&] { return RemoveFile(dir.Path("Ostrevain Game/shell.exe")); }));

  EXPECT_FALSE(RunProgram(dir.WidePath("missing.exe"), {}, {}));
  // An empty program path fails even though the arguments would name a program by themselves.
  EXPECT_FALSE(RunProgram({}, L"cmd.exe /c exit", {}));
}

TEST(RunProgramTest, GivesTheProgramPathAndComSpecAsTheyWereKept) {
  const std::optional<std::wstring> path = test::OwnEnvironmentVariable(L"PATH");
  const std::optional<std::wstring> shell = test::OwnEnvironmentVariable(L"ComSpec");
  ASSERT_TRUE(path && shell);
  KeepStartingVariables();
  // The game finds its journal through a variable that is set after the keeping: the rest is passed on as it is now.
  const test::GameDriver game;
  {
    // Windows ignores case in variable names, so this changes the same PATH that was kept above.
    const test::ScopedVariable changed_path(L"path", L"C:\\runtime;" + *path);
    const test::ScopedVariable changed_shell(L"ComSpec", L"C:\\runtime\\dummy_cmd.exe");
    ASSERT_TRUE(RunProgram(base::Utf8ToWide(BIN_DIR "/ZEPH.exe"), {}, {}));
    ASSERT_TRUE(game.WaitForStart());
  }
  EXPECT_EQ(game.Variable("PATH"), base::WideToUtf8(*path));
  EXPECT_EQ(game.Variable("ComSpec"), base::WideToUtf8(*shell));
}

}  // namespace
