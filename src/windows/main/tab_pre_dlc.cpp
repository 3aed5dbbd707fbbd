// The pre-download's panels before and after the download.
#include "windows/main/tab_pre_dlc.h"

#include "engine/launcher_controller.h"
#include "windows/dialogs/pre_dlc_form.h"
#include "windows/main/flow_rules.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

constexpr wchar_t kDownloadClass[] = L"btn_download_predlc";

}  // namespace

void TabPreDlc::NotifyGame(GamePreDlcCode code) {
  LauncherController::GetInstance().PostToGame(LauncherWindowMessage::GamePreDlcState, 0, static_cast<LPARAM>(code));
}

void TabPreDlcWithButton::Bind() {
  titleLabel_ = FindPart<ui::Label>(*this, L"text_title");
  infoLabel_ = FindPart<ui::Label>(*this, L"text_info");
  controlButton_ = FindPart<ui::Button>(*this, L"btn_download_ctrl");
  hintBox_ = FindPart<ui::VBox>(*this, L"box_hint");
  OnClick(controlButton_, this, &TabPreDlcWithButton::OnButtonClick);
  if (!hintBox_) return;

  // The labels' events go straight to the hint box, whatever the skin nests them in.
  for (ui::Label* label : {titleLabel_, infoLabel_}) {
    if (label) label->SetWindowAndParent(GetWindow(), hintBox_, /*init=*/false);
  }
  hintBox_->AddBubbledHandler(ui::EventType::Click, ToWeakCallback([this](ui::EventArgs* event) {
                                OnHintClick(*event);
                                return false;
                              }));
}

bool TabPreDlcWithButton::RefuseWhileBusy() {
  const bool busy = IsGameFlowBusy(LauncherController::GetInstance().Snapshot());
  if (busy) ShowNotice(L"STRING_ERROR_DLC_OCCUPIED");
  return busy;
}

void TabPreDlcWithButton::StartPreDownload() {
  LauncherController& controller = LauncherController::GetInstance();
  Enable(controlButton_, false);
  controller.status().Set(&LauncherStatus::preDownloadWanted, true);
  controller.StartPreDownload();
}

void TabPreDlcWithButton::OnHintClick(const ui::EventArgs& /*event*/) {
  if (controlButton_ && controlButton_->CanActivate()) controlButton_->Activate();
}

void TabPreDlcWithButton::OnButtonClick() {
  if (!RefuseWhileBusy()) OnControlClick();
}

void TabPreDlcBefore::Bind() {
  TabPreDlcWithButton::Bind();
  Refresh(0);
}

void TabPreDlcBefore::Refresh(int32_t /*argument*/) {
  const bool begun = LauncherController::GetInstance().HasPartialPreDownload();
  Enable(controlButton_, true);
  ChangeButtonClass(controlButton_, begun ? kContinueClass : kDownloadClass);
  ShowTextId(infoLabel_, begun ? L"STRING_PREDLC_CONTINUE" : L"STRING_PREDLC_BEFORE");
}

void TabPreDlcBefore::OnControlClick() {
  if (LauncherController::GetInstance().HasPartialPreDownload()) return StartPreDownload();
  PreDlcForm::Open(GetWindow()->GetHWND(), ToWeakCallback([this](int answer) { OnPreDlcFormResult(answer); }));
}

void TabPreDlcBefore::OnHintClick(const ui::EventArgs& event) {
  if (IsPointInside(event.mousePoint)) TabPreDlcWithButton::OnHintClick(event);
}

void TabPreDlcBefore::OnPreDlcFormResult(int answer) {
  if (answer == kAnswerNo || RefuseWhileBusy()) return;
  StartPreDownload();
  LauncherController::GetInstance().ReportLauncherStep("", "", "", "", "pre_install", /*send_now=*/false);
}

void TabPreDlcFinish::Refresh(int32_t /*argument*/) {
  ShowTextId(FindPart<ui::Label>(*this, L"text_info"), L"STRING_PREDLC_FINISH");
}

}  // namespace MainComponents
