// Starts the game flow on the user's behalf.
#include "windows/main/flow_start.h"

#include "engine/launcher_controller.h"
#include "services/download/downloader.h"
#include "services/files/directories.h"

namespace MainComponents {
namespace {

// Gathers the facts from which the game button is planned, and carries out the action that comes
// of them. Both public functions lead to StartFlow, which prepares the folder for an installation,
// restarts the engine's game flow and then reports the start. They differ in whether the user
// asked for it. The action serves as the index into the table of reports, so a new GameAction
// needs its entry there.
struct StartReport {
  const char* detailId;
  const char* activity;
  const char* action;
};

// In the order of GameAction.
constexpr StartReport kStartReports[] = {{"14", "click_launch_download_game", "install"},
                                         {"18", "click_launch_play_game", "play"},
                                         {"16", "click_launch_continue_download_game", "continue"},
                                         {"20", "click_launch_update_game", "update"}};

void ReportStart(LauncherController& controller, const StartReport& report) {
  controller.ReportLauncherDetail(report.detailId, "", "", "");
  controller.ReportActivity(report.activity, "", "", "");
  controller.ReportUiClick("click_button", report.action);
  controller.ReportLauncherStep("", "", "", "", report.action, /*send_now=*/false);
}

void StartFlow(GameAction action, bool launch_after, bool unasked) {
  LauncherController& controller = LauncherController::GetInstance();
  if (action == GameAction::kInstall) {
    // A refused installation ends here, before a folder is made, the flow restarted or anything
    // reported.
    if (!controller.ValidateInstall({})) return;
    MakeDirsW(controller.settings().gamePath);
  }
  // Playing goes through the flow as well; nothing here starts the game directly.
  controller.RestartGameFlow(launch_after,
                             /*honour_disable=*/action == GameAction::kContinue || action == GameAction::kUpdate,
                             unasked);
  ReportStart(controller, kStartReports[static_cast<int>(action)]);
}

}  // namespace

GameFacts GatherGameFacts() {
  LauncherController& controller = LauncherController::GetInstance();
  // Braced initialisers are evaluated in the order written, so the status is taken before the
  // other facts. Nothing is cached: whoever wants to see a change has to gather again.
  return {.status = controller.Snapshot(),
          .autoUpdate = controller.settings().autoUpdate,
          .downloadPaused = controller.downloader().IsPaused(),
          .gameExeExists = controller.GameExeExists(),
          .unfinishedDownload = controller.HasTmpVersionMap(),
          .gameRunning = LauncherController::IsGameRunning()};
}

void StartGameFlow(GameAction action, bool launch_after) { StartFlow(action, launch_after, /*unasked=*/false); }

// PlanGameButton proposes only kContinue and kUpdate for an automatic start, so a flow begun from
// its plan does not enter the installation branch.
void StartGameFlowUnasked(GameAction action) { StartFlow(action, /*launch_after=*/true, /*unasked=*/true); }

}  // namespace MainComponents
