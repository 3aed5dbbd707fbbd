// Tests what the download engine gets from the controller, and where its progress goes.
#include "engine/engine_download_host.h"

#include "controller_test.h"

namespace {

using EngineDownloadHostTest = ControllerTest;

TEST_F(EngineDownloadHostTest, EachProfileHasItsOwnLimitAndProgressKeepsAllItsBits) {
  constexpr int64_t kTotal = int64_t{40} << 30;
  StartAndRest();
  LauncherSettings edited = controller().settings();
  edited.predlcLimit = true;
  edited.predlcSpeed = 200;
  engine_.RunOnUi([&] { controller().ApplySettings(edited); });

  engine_.RunOnWorker([&] {
    EngineDownloadHost host(controller());
    const SpeedLimit game = host.GetSpeedLimit(SpeedProfile::kGame);
    const SpeedLimit pre_download = host.GetSpeedLimit(SpeedProfile::kPreDownload);
    EXPECT_EQ(std::pair(game.enabled, game.kilobytesPerSecond), std::pair(false, 4096));
    EXPECT_EQ(std::pair(pre_download.enabled, pre_download.kilobytesPerSecond), std::pair(true, 200));
    host.OnDownloadBytes(kTotal, kTotal - 1);
    host.OnDownloadSpeed(90, 5000);
  });
  engine_.Flush();
  EXPECT_TRUE(frontEnd().Received({LauncherWindowMessage::DownloadBytes, kTotal, kTotal - 1}));
  EXPECT_TRUE(frontEnd().Received({LauncherWindowMessage::DownloadSpeed, 90, 5000}));
}

}  // namespace
