// Showing and changing the game's folder from a dialog.
#include "windows/dialogs/game_path.h"

#include "engine/launcher_controller.h"

void ShowGamePath(ui::Label* label, const std::wstring& path) {
  if (!label) return;
  label->SetText(path);
  label->SetToolTipText(path);
}

void AdoptGamePath(const std::wstring& path) {
  LauncherController& controller = LauncherController::GetInstance();
  controller.SetGamePath(path);
  controller.SaveSettings();
  controller.LoadGameVersion();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
}
