// The finished launcher between the local publisher and the stand-in game.
#include "support/launcher_driver/launcher_fixture.h"

#include "support/launcher_driver/screen.h"
#include "support/paths.h"

namespace test {

void LauncherTest::SetUp() { ASSERT_TRUE(publisher_.IsListening()) << "the launcher's port is taken"; }

void LauncherTest::TearDown() {
  if (HasFailure()) {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const Screenshot screen({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
    screen.SaveAsBitmap(BIN_DIR "/failures/" + name + ".bmp");
  }
  // Before the game is closed, or it might start another.
  launcher_.Kill();
}

void LauncherTest::WriteSettings(std::string_view json) { WriteFile(launcher_.Path("save/EnvConfig.json"), json); }

void LauncherTest::Preinstall(const Release& release) { WriteFileSet(launcher_.GamePath(), InstalledFiles(release)); }

testing::AssertionResult LauncherTest::IsInstalled(const Release& release) const {
  return SameFiles(FilesExcept(launcher_.GamePath(), {"save/"}), InstalledFiles(release));
}

}  // namespace test
