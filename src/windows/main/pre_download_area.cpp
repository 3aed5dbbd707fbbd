// The pre-download's four panels, and the answers that the game gets from them.
#include "windows/main/pre_download_area.h"

#include "engine/launcher_controller.h"
#include "windows/skin_parts.h"

namespace MainComponents {

PreDownloadArea::PreDownloadArea(ui::Window& window) : preDlcTabs_(window.FindControl<ui::TabBox>(L"tab_predlc")) {
  if (!preDlcTabs_) return;
  // In the order of PreDlcPanelId.
  AddPart<TabPreDlc>(*preDlcTabs_, L"main/tab_predlc_none.xml");
  AddPart<TabPreDlcBefore>(*preDlcTabs_, L"main/tab_predlc_before.xml");
  downloadPanel_ = &AddPart<TabPreDlcDownload>(*preDlcTabs_, L"main/tab_predlc_download.xml");
  AddPart<TabPreDlcFinish>(*preDlcTabs_, L"main/tab_predlc_finish.xml");
  ForEachPart<TabPreDlc>(*preDlcTabs_, [](TabPreDlc& panel) { panel.Bind(); });
  preDlcTabs_->SelectItem(static_cast<int>(PreDlcPanelId::kNone));
}

PreDownloadArea::~PreDownloadArea() {
  if (downloadPanel_) downloadPanel_->ClosePopup();
}

void PreDownloadArea::SelectPreDlcTab(PreDlcPanelId panel, int32_t refresh_argument) {
  if (!preDlcTabs_) return;
  preDlcTabs_->SelectItem(static_cast<int>(panel));
  if (auto* shown = ShownPage<TabPreDlc>(preDlcTabs_)) shown->Refresh(refresh_argument);
}

void PreDownloadArea::Tick() {
  if (ShownDownloadPanel()) {
    downloadPanel_->AnimateTitle();
  } else if (downloadPanel_) {
    // A panel that is hidden under the mouse never hears it leave.
    downloadPanel_->ClosePopup();
  }
}

void PreDownloadArea::AnswerStateQuery() const {
  const auto* panel = ShownPage<TabPreDlc>(preDlcTabs_);
  TabPreDlc::NotifyGame(panel ? panel->GetGameCode() : GamePreDlcCode::kNone);
}

void PreDownloadArea::AnswerBytesQuery() const {
  const ByteProgress bytes = ShownDownloadPanel() ? downloadPanel_->bytes() : ByteProgress();
  LauncherController::GetInstance().PostToGame(LauncherWindowMessage::GamePreDlcBytes, bytes.total, bytes.done);
}

void PreDownloadArea::AnswerSpeedQuery() const {
  const bool running = ShownDownloadPanel() && !downloadPanel_->IsHeld();
  LauncherController::GetInstance().PostToGame(LauncherWindowMessage::GamePreDlcSpeed,
                                               running ? downloadPanel_->secondsLeft() : 0,
                                               running ? downloadPanel_->bytesPerSecond() : 0);
}

TabPreDlcDownload* PreDownloadArea::ShownDownloadPanel() const { return ShownPage<TabPreDlcDownload>(preDlcTabs_); }

}  // namespace MainComponents
