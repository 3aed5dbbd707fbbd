// The settings page with the versions, the update checks and the legal links.
#include "windows/settings/tab_page_version.h"

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "windows/flow_status.h"
#include "windows/settings/setting_form.h"
#include "windows/skin_parts.h"

namespace SettingComponents {
namespace {

// Shows the versions of the launcher and the game, starts an update check for either, and opens
// the legal pages. Both update buttons take the same path: ReportAndClose reports the click and
// closes the window, and then the controller restarts the check or the game flow. Refresh reads
// one snapshot of the status for the versions and for whether the buttons are enabled.
constexpr char kGameUpdateAction[] = "20";
constexpr char kLauncherUpdateAction[] = "21";

void ShowVersion(ui::Label* label, const std::string& version) {
  ShowFormatted(label, L"STRING_VERSION_LABEL", base::Utf8ToWide(version));
}

// The key is a name and not an address, hence the lookup.
void OpenLink(const std::string& key) { LauncherController::GetInstance().OpenLink(key, /*lookup=*/true); }

}  // namespace

void TabPageVersion::Init(std::wstring_view name, SettingForm* form) {
  TabPage::Init(name, form);
  launcherUpdateButton_ = BindButton(L"btn_launcher_update", [this] { OnLauncherUpdate(); });
  launcherVersionLabel_ = FindPart<ui::Label>(*this, L"label_launcher_version");
  gameUpdateButton_ = BindButton(L"btn_game_update", [this] { OnGameUpdate(); });
  gameVersionLabel_ = FindPart<ui::Label>(*this, L"label_game_version");
  // The button is not kept, since Refresh does not touch it: the legal links stay usable while an
  // update runs.
  BindButton(L"btn_agreement", [] { OpenLink("Service"); });
  BindButton(L"btn_privacy", [] { OpenLink("Privacy"); });
  // Comes last, because it fills the labels and sets the buttons found above.
  Refresh();
}

void TabPageVersion::Clear() {
  TabPage::Clear();
  // The labels stand to the left because a button pointer converts to a label pointer and not the
  // reverse.
  launcherVersionLabel_ = gameVersionLabel_ = launcherUpdateButton_ = gameUpdateButton_ = nullptr;
}

void TabPageVersion::Refresh() {
  const LauncherStatus status = LauncherController::GetInstance().Snapshot();
  // A null button is passed on as it is, for a skin that lacks it.
  for (ui::Button* button : {launcherUpdateButton_, gameUpdateButton_}) Enable(button, IsFlowIdle(status));
  ShowVersion(launcherVersionLabel_, status.launcherVersion);
  ShowVersion(gameVersionLabel_, status.displayVersion);
}

void TabPageVersion::OnLauncherUpdate() {
  // The button exists, as its own click is what leads here. The window is told to close before the
  // check restarts.
  ReportAndClose(*launcherUpdateButton_, kLauncherUpdateAction, "click_launch_update_launcher");
  LauncherController::GetInstance().RestartLauncherCheck();
}

void TabPageVersion::OnGameUpdate() {
  // Comes before the report, so a click that merely brings the running game to the front is not
  // reported as an update.
  if (YieldToRunningGame()) return;
  ReportAndClose(*gameUpdateButton_, kGameUpdateAction, "click_launch_update_game");
  LauncherController::GetInstance().RestartGameFlow(/*launch_after=*/true, /*honour_disable=*/true);
}

void TabPageVersion::ReportAndClose(ui::Button& button, const std::string& action_id, const std::string& event_name) {
  LauncherController& controller = LauncherController::GetInstance();
  controller.ReportLauncherDetail(action_id, {}, {}, {});
  controller.ReportActivity(event_name, {}, {}, {});
  // Disabled before the close, so that another click cannot report and restart a second time. The
  // close is a cancel: unconfirmed edits on the other pages are dropped.
  button.SetEnabled(false);
  form().FormCloseWithCancel();
}

}  // namespace SettingComponents
