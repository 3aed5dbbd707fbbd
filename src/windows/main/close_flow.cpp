// Takes the user's wish to close the main window to an exit, to the tray, or nowhere.
#include "windows/main/close_flow.h"

#include <windows.h>

#include "engine/launcher_controller.h"
#include "windows/main/flow_rules.h"

namespace MainComponents {
namespace {

// Turns a wish to close into a HideMain or ExitApp message to the main window, after up to two
// questions. RequestClose asks first when an exit would interrupt work, and a no ends it there.
// ApplyShutdownOption then asks, on a first start, what closing should mean. HideOrExit finally
// reads the setting and sends the message.
constexpr int kExitOption = 1;

void HideOrExit(const LauncherController& controller) {
  // The main window clears this handle when it closes, and a box may be answered after that.
  if (!controller.mainWindow()) return;
  const auto message =
      controller.settings().closeToHide ? LauncherWindowMessage::HideMain : LauncherWindowMessage::ExitApp;
  ::SendMessageW(controller.mainWindow(), static_cast<UINT>(message), 0, 0);
}

void OnShutdownOptionChosen(int option) {
  LauncherController& controller = LauncherController::GetInstance();
  // The setting must change before HideOrExit runs, since that is where the choice takes effect.
  controller.SetCloseToHide(option != kExitOption);
  controller.SaveSettings();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  HideOrExit(controller);
}

void ApplyShutdownOption() {
  LauncherController& controller = LauncherController::GetInstance();
  const LauncherStatus status = controller.Snapshot();
  if (!status.firstStart || !status.closeChoicePending) return HideOrExit(controller);

  // Cleared before the box opens, so another close request in the meantime goes straight to
  // HideOrExit and does not open a second box.
  controller.status().Set(&LauncherStatus::closeChoicePending, false);
  // kExitOption is the position of the exit entry in this list, counted from 0, so the two must
  // change together.
  controller.ShowOptionsBox(L"STRING_SHUT_OPTION_NOTICE", L"shutdown_options",
                            {L"STRING_SHUT_OPTION_TRAYICON", L"STRING_SHUT_OPTION_EXIT"}, L"STRING_CONFIRM",
                            OnShutdownOptionChosen);
}

void OnInterruptionAnswered(int answer) {
  if (answer != kAnswerNo) ApplyShutdownOption();
}

}  // namespace

void RequestClose() {
  LauncherController& controller = LauncherController::GetInstance();
  // Hiding interrupts nothing.
  if (controller.settings().closeToHide || !IsWorkRunning(controller.Snapshot())) return ApplyShutdownOption();
  controller.ShowMsgBox(nullptr, L"STRING_NOTICE", L"STRING_CLOSE_CONFIRM_FOR_DOWNLOAD", L"STRING_CANCEL",
                        L"STRING_CONFIRM", OnInterruptionAnswered, /*swap_buttons=*/true);
}

}  // namespace MainComponents
