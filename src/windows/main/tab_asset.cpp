// The pages beside the game button: the install path, the download and the file check.
#include "windows/main/tab_asset.h"

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "services/download/downloader.h"
#include "services/system/text_format.h"
#include "windows/byte_size.h"
#include "windows/dialogs/game_path.h"
#include "windows/dialogs/setup_path_form.h"
#include "windows/main/flow_start.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

constexpr wchar_t kPauseClass[] = L"btn_pause";
constexpr wchar_t kContinueClass[] = L"btn_continue";

}  // namespace

void TabAssetSetup::Bind() {
  titleLabel_ = FindPart<ui::Label>(*this, L"text_title");
  pathLabel_ = FindPart<ui::Label>(*this, L"text_set_path");
  OnClick(FindPart<ui::Button>(*this, L"btn_set_path"), this, &TabAssetSetup::OnSetPathClick);
  Refresh();
}

void TabAssetSetup::Refresh() {
  ShowTextId(titleLabel_, L"STRING_SET_PATH");
  ShowGamePath(pathLabel_, LauncherController::GetInstance().settings().gamePath);
}

void TabAssetSetup::OnSetPathClick() {
  SetupPathForm::Open(GetWindow()->GetHWND(), ToWeakCallback([](int answer) {
                        if (answer != kAnswerNo) StartGameFlow(GameAction::kInstall, /*launch_after=*/false);
                      }));
}

void TabAssetDownload::Bind() {
  infoLabel_ = FindPart<ui::Label>(*this, L"text_download_info");
  timeLabel_ = FindPart<ui::Label>(*this, L"text_download_time");
  speedLabel_ = FindPart<ui::Label>(*this, L"text_download_speed");
  progressBar_ = FindPart<ui::Progress>(*this, L"progress");
  controlButton_ = FindPart<ui::Button>(*this, L"btn_download_ctrl");

  for (ui::Label* label : {infoLabel_, timeLabel_, speedLabel_}) ShowText(label, {});
  ShowValue(progressBar_, 0);
  OnClick(controlButton_, this, &TabAssetDownload::OnControlClick);
}

void TabAssetDownload::Refresh() {
  ShowText(infoLabel_, L" ");
  ShowText(speedLabel_, {});
  ShowTextId(timeLabel_, L"STRING_RESOURCE_WAITING");
  if (controlButton_) controlButton_->SetFadeVisible(true);
  // No message will bring the numbers back while the transfers stand still.
  if (LauncherController::GetInstance().downloader().IsPaused()) ShowTransfer();
}

void TabAssetDownload::ShowCheckProgress(uint32_t /*counts*/, double percent) {
  // Applying cannot be paused.
  if (controlButton_) controlButton_->SetFadeVisible(false);
  ShowValue(progressBar_, percent);
}

void TabAssetDownload::SetBytes(ByteProgress bytes) {
  if (bytes.done > bytes.total) return;
  bytes_ = bytes;
  ShowProgress();
  ShowValue(progressBar_, bytes.Percent());
}

void TabAssetDownload::SetSpeedAndTime(int32_t seconds_left, int64_t bytes_per_second) {
  secondsLeft_ = seconds_left;
  bytesPerSecond_ = bytes_per_second;
  ShowTransfer();
}

void TabAssetDownload::SetPaused(bool paused) {
  Enable(controlButton_, true);
  ChangeButtonClass(controlButton_, paused ? kContinueClass : kPauseClass);
  if (paused) ShowSpeed(L"0.00KB");
}

void TabAssetDownload::OnControlClick() {
  // Until the engine has answered with DownloadPaused.
  controlButton_->SetEnabled(false);
  LauncherController::GetInstance().TogglePause();
}

void TabAssetDownload::ShowProgress() {
  if (bytes_.total <= 0) return;
  const LauncherController& controller = LauncherController::GetInstance();
  const LauncherStatus status = controller.Snapshot();
  const bool for_launcher = status.stateId != StateId::kNone && status.phase == StatePhase::kLauncher;
  const std::wstring percent =
      WithPercentSign(base::StringPrintf(L"%5.2f", bytes_.Percent()), controller.settings().languageType);
  ShowFormatted(infoLabel_, for_launcher ? L"STRING_DOWNLOAD_LAUNCHER" : L"STRING_DOWNLOAD_ASSET",
                percent + L' ' + bytes_.SizeText());
}

void TabAssetDownload::ShowSpeed(const std::wstring& speed) {
  ShowFormatted(speedLabel_, L"STRING_DOWNLOAD_SPEED", speed);
}

void TabAssetDownload::ShowTransfer() {
  ShowProgress();
  ShowSpeed(FormatByteSize(bytesPerSecond_));
  ShowFormatted(timeLabel_, L"STRING_DOWNLOAD_TIME", FormatHms(secondsLeft_));
}

void TabAssetCheck::Bind() {
  checkLabel_ = FindPart<ui::Label>(*this, L"text_check_asset");
  progressBar_ = FindPart<ui::Progress>(*this, L"progress");
  ShowCheckProgress(0, 0);
}

void TabAssetCheck::ShowCheckProgress(uint32_t counts, double percent) {
  ShowText(checkLabel_, counts ? base::StringPrintf(L"(%d/%d)", LOWORD(counts), HIWORD(counts)) : std::wstring());
  ShowValue(progressBar_, percent);
}

}  // namespace MainComponents
