// The game button and the pages beside it.
#include "windows/main/game_area.h"

#include <vector>

#include "engine/launcher_controller.h"
#include "windows/main/flow_start.h"
#include "windows/skin_parts.h"

namespace MainComponents {

// Applies the plan made from the current facts to the game button and the page beside it, and
// starts a flow when the plan says so. The button's text id doubles as its state: a click turns it
// back into an action, and SetPaused compares it with the paused label. Without either control
// assetTabs_ is null, so one check guards both. Until the first UpdateGameButton the button stays
// disabled.
GameArea::GameArea(ui::Window& window)
    : gameButton_(window.FindControl<ui::Button>(L"btn_game")),
      assetTabs_(gameButton_ ? window.FindControl<ui::TabBox>(L"tab_assets") : nullptr),
      savedGameButtonTextId_(TextIdOf(GameAction::kPlay)) {
  if (!assetTabs_) return;
  // In the order of AssetPage.
  AddPart<TabAsset>(*assetTabs_, L"main/tab_asset_none.xml").Bind();
  AddPart<TabAssetSetup>(*assetTabs_, L"main/tab_asset_setup.xml").Bind();
  AddPart<TabAssetDownload>(*assetTabs_, L"main/tab_asset_download.xml").Bind();
  AddPart<TabAssetCheck>(*assetTabs_, L"main/tab_asset_check.xml").Bind();
  assetTabs_->SelectItem(static_cast<int>(AssetPage::kNone));

  OnClick(gameButton_, this, &GameArea::OnGameButtonClick);
  gameButton_->SetTextId(TextIdOf(GameAction::kPlay));
  gameButton_->SetEnabled(false);
}

void GameArea::UpdateGameButton() {
  if (!assetTabs_) return;
  const GameButtonPlan plan = PlanGameButton(GatherGameFacts());
  // While the launcher itself is being checked the plan has no text, and the button keeps its
  // label.
  if (!plan.textId.empty()) gameButton_->SetTextId(plan.textId, /*clear_text=*/plan.textId != kPausedTextId);
  gameButton_->SetEnabled(plan.enabled);
  // The page selected below still comes from the plan made before this start.
  if (plan.automaticStart) StartGameFlowUnasked(*plan.automaticStart);

  assetTabs_->SelectItem(static_cast<int>(plan.page));
  // Refreshed only after the selection, because ShownPage looks for the page that is in front now.
  if (auto* page = ShownPage<TabAsset>(assetTabs_)) page->Refresh();
}

void GameArea::UpdateCheckProgress(WPARAM counts, LPARAM percent) {
  if (auto* page = ShownPage<TabAsset>(assetTabs_)) {
    page->ShowCheckProgress(static_cast<uint32_t>(counts), static_cast<double>(percent));
  }
}

void GameArea::SetPaused(bool paused) {
  if (!assetTabs_) return;
  // Shown or not: a page that missed the message would come back with a dead or wrong button.
  ForEachPart<TabAssetDownload>(*assetTabs_, [=](TabAssetDownload& page) { page.SetPaused(paused); });

  // A refresh may have changed the label in the meantime, and knows better.
  if (paused == (gameButton_->GetTextId() == kPausedTextId)) return;
  // Saved only on the way into a pause. A repeated pause message has already returned above, so
  // the paused label cannot overwrite the one to restore.
  if (paused) savedGameButtonTextId_ = gameButton_->GetTextId();
  gameButton_->SetTextId(paused ? kPausedTextId : savedGameButtonTextId_);
}

TabAssetDownload* GameArea::ShownDownloadPage() const { return ShownPage<TabAssetDownload>(assetTabs_); }

void GameArea::OnGameButtonClick() {
  // A result above 0 is the refusal here. The call needs the list, but its contents are not read.
  if (std::vector<int32_t> free_slots; LauncherController::FreeGameSlots(free_slots) > 0) {
    ShowNotice(L"STRING_ERROR_EXCEED_MAX_GAME_INSTANCE");
  } else if (const std::optional<GameAction> action = ActionOf(gameButton_->GetTextId())) {
    // The paused label belongs to no action, so a click on it ends without starting anything.
    StartGameFlow(*action);
  }
}

}  // namespace MainComponents
