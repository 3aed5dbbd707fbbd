// Showing and changing the game's folder from a dialog.
#include "windows/dialogs/game_path.h"

#include "engine/launcher_controller.h"
#include "ui/core/window.h"
#include "ui/render/render_context.h"
#include "windows/flow_status.h"

namespace {

// Shows a path shortened to its label's width, and stores a newly chosen one through the launcher
// controller. Fits compares the measured text with the fixed width less the padding, and accepts
// any text while there is no window, render context or fixed width to measure by.
bool Fits(const ui::Label& label, const std::wstring& text) {
  ui::IRenderContext* const context = label.GetWindow() ? label.GetWindow()->GetRenderContext() : nullptr;
  if (!context || label.GetFixedWidth() <= 0) return true;
  const int room = label.GetFixedWidth() - label.GetTextPadding().left - label.GetTextPadding().right;
  return context->MeasureText(text, label.GetFont(), label.GetTextStyle(), 0).Width() <= room;
}

// The drive and the last folders say most, so those in between go first.
std::wstring Shorten(const ui::Label& label, const std::wstring& path) {
  const size_t drive_end = path.find(L'\\');
  std::wstring text = path;
  // For C:\Games\Big\App the tries are the whole path, C:\...\Big\App and C:\...\App. When no
  // separator is left, the last try stays even if it is too wide; a path without a backslash is
  // never cut.
  for (size_t tail = drive_end; tail != std::wstring::npos && !Fits(label, text);) {
    tail = path.find(L'\\', tail + 1);
    if (tail != std::wstring::npos) text = path.substr(0, drive_end + 1) + L"..." + path.substr(tail);
  }
  return text;
}

}  // namespace

void ShowGamePath(ui::Label* label, const std::wstring& path) {
  if (!label) return;
  label->SetText(Shorten(*label, path));
  label->SetToolTipText(path);
}

bool AdoptGamePath(const std::wstring& path) {
  LauncherController& controller = LauncherController::GetInstance();
  if (IsUpdatingGame(controller.Snapshot())) return false;
  controller.SetGamePath(path);
  controller.SaveSettings();
  // Comes after the new path is set and before the main window is told to refresh.
  controller.LoadGameVersion();
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  return true;
}
