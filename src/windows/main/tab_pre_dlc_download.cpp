// The panel of the running pre-download.
#include "windows/main/tab_pre_dlc_download.h"

#include <utility>

#include "engine/launcher_controller.h"
#include "services/download/downloader.h"
#include "services/system/text_format.h"
#include "windows/byte_size.h"
#include "windows/dialogs/pre_dlc_popup_form.h"
#include "windows/main/flow_rules.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

// Shows how a running pre-download is doing and lets the user pause or continue it. Reports come
// in from outside: Refresh brings the stage, SetProgress the bytes, SetSpeedAndTime the rate, and
// SetPaused the outcome of a pause toggle. The button and title follow a held state, which IsHeld
// works out anew from the panel's stage and the controller instead of keeping a flag. The size,
// time and speed texts are kept as members, so a popup opened by hovering over the hint starts
// with the latest values, and one that is already open is updated in place.
constexpr wchar_t kPauseClass[] = L"btn_pause_predlc";
constexpr int kMaxDots = 3;
constexpr int kPopupCloseCode = 1;

}  // namespace

void TabPreDlcDownload::Bind() {
  TabPreDlcWithButton::Bind();
  progressBar_ = FindPart<ui::Progress>(*this, L"progress");
  ShowText(titleLabel_, RunningTitle());
  ShowText(infoLabel_, {});
  ShowValue(progressBar_, 0);
  // Without the hint box no popup can open, since OnHintEnter is the one place that shows it.
  if (!hintBox_) return;

  // Bubbled, so that entering a label inside the box also arrives here.
  hintBox_->AddBubbledHandler(ui::EventType::MouseEnter, ToWeakCallback([this](ui::EventArgs*) {
                                OnHintEnter();
                                return false;
                              }));
  hintBox_->AddBubbledHandler(ui::EventType::MouseLeave, ToWeakCallback([this](ui::EventArgs*) {
                                OnHintLeave();
                                return false;
                              }));
}

void TabPreDlcDownload::Refresh(int32_t argument) {
  // kRefreshTexts is no stage, so the stage stays as it is. The percentage is rewritten because
  // its form depends on the language setting.
  if (argument == kRefreshTexts) {
    ShowPercent();
  } else {
    if (argument == kStageStopped) SetTransferTexts(kNoTimeText, kNoSpeedText);
    // Both are set here, while SetPaused changes stage_ alone. After Refresh(2), a pause makes
    // stage_ -1 and leaves savedStage_ at 2, so continuing returns to 2.
    stage_ = savedStage_ = argument;
    // OnControlClick disabled the button while its toggle was under way; a new stage ends that
    // wait, as does SetPaused.
    Enable(controlButton_, true);
  }
  ShowLook(IsHeld());
}

GamePreDlcCode TabPreDlcDownload::GetGameCode() const {
  return IsHeld() ? GamePreDlcCode::kHeld : GamePreDlcCode::kDownloading;
}

void TabPreDlcDownload::SetProgress(ByteProgress bytes) {
  bytes_ = bytes;
  // The report is stored even if done exceeds total, so bytes() returns it, but the bar, the
  // percentage and the popup keep their last values.
  if (bytes.done > bytes.total) return;
  ShowPercent();
  ShowValue(progressBar_, bytes.Percent());
  sizeText_ = bytes.SizeText();
  if (popup()) popup()->SetSizeText(sizeText_);
}

void TabPreDlcDownload::SetSpeedAndTime(int32_t seconds_left, int32_t bytes_per_second) {
  secondsLeft_ = seconds_left;
  bytesPerSecond_ = bytes_per_second;
  // The cast undoes a wrap to negative: 3,000,000,000 bytes arrive as -1,294,967,296 and become
  // 3,000,000,000 again before formatting.
  SetTransferTexts(FormatHms(seconds_left), FormatByteSize(static_cast<uint32_t>(bytes_per_second)) + L"/S");
}

void TabPreDlcDownload::SetPaused(bool paused) {
  // The engine has recorded the pause of the pre-download with the toggle.
  stage_ = paused ? kStageStopped : savedStage_;
  if (paused) SetTransferTexts(kNoTimeText, kNoSpeedText);
  Enable(controlButton_, true);
  // The look follows the argument here, not IsHeld, which would also ask the controller.
  ShowLook(paused);
  NotifyGame(paused ? GamePreDlcCode::kHeld : GamePreDlcCode::kDownloading);
}

void TabPreDlcDownload::AnimateTitle() {
  // While held, the title shows the pause text, which the dots would overwrite.
  if (IsHeld()) return;
  // Counts 1, 2, 3, 0 and round again, so every fourth step shows the title without dots.
  dotCount_ = (dotCount_ + 1) % (kMaxDots + 1);
  ShowText(titleLabel_, RunningTitle() + std::wstring(dotCount_, L'.'));
}

void TabPreDlcDownload::ClosePopup() {
  if (PreDlcPopupForm* const open = popup()) {
    // Reset before closing, so that anything the close sets off already gets null from popup().
    popupAlive_.reset();
    open->Close(kPopupCloseCode);
  }
}

bool TabPreDlcDownload::IsHeld() const {
  LauncherController& controller = LauncherController::GetInstance();
  // Checking is stage 0 and so does not count as held; the stopped stage, -1, does.
  return stage_ < kStageChecking || IsGameFlowBusy(controller.Snapshot()) || controller.downloader().IsPaused();
}

void TabPreDlcDownload::OnControlClick() {
  LauncherController& controller = LauncherController::GetInstance();
  if (IsPreDownloading(controller.Snapshot())) {
    // Keeps a second click from toggling back before the first has been answered.
    Enable(controlButton_, false);
    controller.TogglePause();
  } else {
    controller.status().Set(&LauncherStatus::preDownloadPausedByUser, false);
    StartPreDownload();
  }
}

void TabPreDlcDownload::OnHintEnter() {
  // Each label of the hint raises its own enter event; without this check, every one would open
  // another popup.
  if (popup()) return;
  popup_ = PreDlcPopupForm::Show(GetParent()->GetPos(/*contain_shadow=*/false), sizeText_, timeText_, speedText_);
  // popup_ may dangle once the user has closed the window, so it is read through popup(), which
  // asks this flag first.
  if (popup_) popupAlive_ = popup_->GetWeakFlag();
}

void TabPreDlcDownload::OnHintLeave() {
  // Moving from one of the hint's labels to the other must not make the popup flicker.
  const ui::Control* const pointed = GetWindow()->GetPointedControl();
  if (!hintBox_->FindControl([=](ui::Control* control) { return control == pointed; })) ClosePopup();
}

std::wstring TabPreDlcDownload::RunningTitle() const {
  return LanguageText(stage_ == kStageChecking ? L"STRING_CHECK_ASSET" : L"STRING_PREDLC_DOWNLOAD");
}

void TabPreDlcDownload::ShowLook(bool held) {
  ChangeButtonClass(controlButton_, held ? kContinueClass : kPauseClass);
  ShowText(titleLabel_, held ? LanguageText(L"STRING_PREDLC_PAUSE") : RunningTitle());
}

void TabPreDlcDownload::ShowPercent() {
  // Checked again because Refresh can come here before any progress, or after a report that
  // SetProgress did not show.
  if (bytes_.total <= 0 || bytes_.done > bytes_.total) return;
  ShowText(infoLabel_, WithPercentSign(std::to_wstring(static_cast<int>(bytes_.Percent())),
                                       LauncherController::GetInstance().settings().languageType));
}

void TabPreDlcDownload::SetTransferTexts(std::wstring time, std::wstring speed) {
  timeText_ = std::move(time);
  speedText_ = std::move(speed);
  if (popup()) popup()->Update(timeText_, speedText_);
}

}  // namespace MainComponents
