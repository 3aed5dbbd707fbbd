// Tests how a run ends: with a server that does not answer, and with updates that wait for the exit.
#include "controller_test.h"
#include "support/game/game_driver.h"

namespace {

class ExitTest : public ControllerTest {
 protected:
  // The stand-in game plays the launcher's executable, because it records its command line.
  ExitTest() { test::WriteFile(engine_.LauncherPath("launcher.exe"), test::GameDriver::Executable()); }

  test::GameDriver replacement_;
};

TEST_F(ExitTest, APendingUpdateIsInstalledWithoutARestart) {
  StartAndRest();
  controller().status().Set(&LauncherStatus::cefUpdatePending, true);
  engine_.Stop();

  ASSERT_TRUE(replacement_.WaitForStart());
  EXPECT_THAT(replacement_.CommandLine(), testing::EndsWith(R"(launcher_temp.exe replace "" "" "")"));
}

TEST_F(ExitTest, AnAcceptedUpdateClosesTheWindowAndRestartsTheLauncher) {
  StartAndRest();
  controller().status().Update(
      [](LauncherStatus& status) { status.launcherUpdatePending = status.cefUpdatePending = true; });
  engine_.RunOnUi([&] {
    controller().AcceptSelfUpdate();
    EXPECT_TRUE(record().Get(&Record::closed));
    // The one start of the replacement comes after the worker has ended.
    EXPECT_FALSE(test::PathExists(engine_.LauncherPath("launcher_temp.exe")));
  });
  engine_.Stop();

  ASSERT_TRUE(replacement_.WaitForStart());
  EXPECT_THAT(replacement_.CommandLine(),
              testing::EndsWith(R"(replace ".\update\launcher.exe" ".\launcher.exe" ".\launcher.exe")"));
}

TEST_F(ExitTest, ASilentServerDoesNotKeepTheLauncherAlive) {
  // Only the exit itself can end this request.
  engine_.options().timeouts.request.total = std::chrono::hours(1);
  publisher_.AddFault({.match = "get/urls", .stallAfter = 0});
  engine_.Start();
  ASSERT_TRUE(publisher_.WaitForRequests("get/urls"));

  engine_.Stop();

  EXPECT_EQ(publisher_.Requests("get/urls").size(), 1u);
}

}  // namespace
