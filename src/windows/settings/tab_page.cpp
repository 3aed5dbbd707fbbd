// The base of the settings window's pages.
#include "windows/settings/tab_page.h"

#include <utility>

#include "engine/launcher_controller.h"
#include "windows/settings/setting_form.h"
#include "windows/skin_parts.h"

namespace SettingComponents {

// Carries what the settings pages share: the link to their window, the lookup of controls by name
// and guarded event handlers. Init stores the window, and On wraps each action in a test of
// IsActive, so an event that comes after Clear or while the window closes does nothing.
void TabPage::Init(std::wstring_view name, SettingForm* form) {
  SetName(name);
  owningForm_ = form;
}

bool TabPage::IsActive() const { return owningForm_ && !owningForm_->IsClosing(); }

void TabPage::On(ui::Control* control, ui::EventType type, std::function<void()> action) {
  // The pages pass on the result of a lookup unchecked, so null is expected here.
  if (!control) return;
  control->AddHandler(type, ToWeakCallback([this, action = std::move(action)](ui::EventArgs*) {
                        if (IsActive()) action();
                        return true;
                      }));
}

ui::Button* TabPage::BindButton(std::wstring_view name, std::function<void()> on_click) {
  auto* const button = FindPart<ui::Button>(*this, name);
  On(button, ui::EventType::Click, std::move(on_click));
  return button;
}

void TabPage::SetTip(std::wstring_view name, std::wstring_view text_id) {
  if (ui::Control* tip = FindPart(*this, name)) tip->SetToolTipTextId(text_id);
}

bool TabPage::YieldToRunningGame() {
  LauncherController& controller = LauncherController::GetInstance();
  if (!LauncherController::IsGameRunning() || !controller.ActivateGameWindow()) return false;
  // Closing with a cancel drops the edits in the window's copy. The caller must stop when this
  // method returns true.
  form().FormCloseWithCancel();
  controller.PostToMainWindow(LauncherWindowMessage::HideMain);
  return true;
}

}  // namespace SettingComponents
