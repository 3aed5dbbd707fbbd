// The settings page that locates an installed game, or repairs it.
#include "windows/settings/tab_page_resource.h"

#include "engine/launcher_controller.h"
#include "windows/dialogs/folder_dialog.h"
#include "windows/dialogs/game_path.h"
#include "windows/flow_status.h"
#include "windows/settings/setting_form.h"
#include "windows/skin_parts.h"

namespace SettingComponents {
namespace {

// Points the launcher to a game that is already installed, or starts a repair. For the first,
// OnFindGame opens a folder dialog whose answer goes to OnFolderPicked, which checks the folder
// and adopts it. For the second, OnRepair closes the settings window and hands over to the
// controller. Refresh keeps the two buttons in step with the update flow.
constexpr char kUiType[] = "setting_button";

}  // namespace

void TabPageResource::Init(std::wstring_view name, SettingForm* form) {
  TabPage::Init(name, form);
  SetTip(L"local_tip", L"STRING_RESOURCE_LOCAL_TIP");
  SetTip(L"repair_tip", L"STRING_RESOURCE_REPAIR_TIP");
  gamePathLabel_ = FindPart<ui::Label>(*this, L"text_game_path");
  ShowGamePath(gamePathLabel_, LauncherController::GetInstance().settings().gamePath);
  findGameButton_ = BindButton(L"btn_find_game", [this] { OnFindGame(); });
  repairButton_ = BindButton(L"btn_repair_game", [this] { OnRepair(); });
  Refresh();
}

void TabPageResource::Clear() {
  TabPage::Clear();
  // A button pointer converts to a label pointer but not the other way round, so the label has to
  // stand leftmost in this chain.
  gamePathLabel_ = findGameButton_ = repairButton_ = nullptr;
}

void TabPageResource::Refresh() {
  const LauncherStatus status = LauncherController::GetInstance().Snapshot();
  // The two conditions differ: a path can be chosen unless the game is being updated, while a
  // repair needs the flow to be idle.
  Enable(findGameButton_, !IsUpdatingGame(status));
  Enable(repairButton_, IsFlowIdle(status));
}

void TabPageResource::OnFolderPicked(const std::wstring& folder) {
  // The dialog's answer may come when the window is already closing, and form() below needs an
  // owner.
  if (!IsActive()) return;
  LauncherController& controller = LauncherController::GetInstance();
  if (!controller.GameExeExists(folder)) return ShowNotice(L"STRING_ERROR_INVALID_GAME_PATH", form().GetHWND());
  // If the path is not adopted, the label and the copy keep the old one.
  if (!AdoptGamePath(folder)) return;
  ShowGamePath(gamePathLabel_, folder);
  // The copy needs the new path too, or a later confirm would apply the old one over it.
  form().editSettings().gamePath = folder;
  controller.ReportUiClick(kUiType, "game_path");
}

void TabPageResource::OnFindGame() {
  FolderDialog::Open(form().GetHWND(), ToWeakCallback([this](int result, const std::wstring& folder) {
                       if (result != kAnswerNo) OnFolderPicked(folder);
                     }));
}

void TabPageResource::OnRepair() {
  if (YieldToRunningGame()) return;
  // Not null here, since the click that led here came from this button. Disabling it keeps a
  // second click from starting another repair.
  repairButton_->SetEnabled(false);
  form().FormCloseWithCancel();
  LauncherController& controller = LauncherController::GetInstance();
  controller.RepairCleanup();
  controller.ReportUiClick(kUiType, "click_repair");
}

}  // namespace SettingComponents
