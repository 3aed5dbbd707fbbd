// The panel of the running pre-download.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/progress.h"
#include "windows/main/progress_text.h"
#include "windows/main/tab_pre_dlc.h"

class PreDlcPopupForm;

namespace MainComponents {

class TabPreDlcDownload : public TabPreDlcWithButton {
 public:
  void Bind() override;
  // The argument is the new stage, or kRefreshTexts.
  void Refresh(int32_t argument) override;
  GamePreDlcCode GetGameCode() const override;

  void SetProgress(ByteProgress bytes);
  void SetSpeedAndTime(int32_t seconds_left, int32_t bytes_per_second);
  void SetPaused(bool paused);
  // Moves the dots behind the title on by one.
  void AnimateTitle();
  void ClosePopup();

  // Paused, stopped, or waiting for the update flow.
  bool IsHeld() const;
  ByteProgress bytes() const { return bytes_; }
  int32_t secondsLeft() const { return secondsLeft_; }
  int32_t bytesPerSecond() const { return bytesPerSecond_; }

 private:
  // Every stage above these two is downloading.
  static constexpr int32_t kStageStopped = -1;
  static constexpr int32_t kStageChecking = 0;
  static constexpr wchar_t kNoTimeText[] = L"--:--:--";
  static constexpr wchar_t kNoSpeedText[] = L"0KB/S";

  void OnControlClick() override;
  void OnHintEnter();
  void OnHintLeave();

  std::wstring RunningTitle() const;
  void ShowLook(bool held);
  void ShowPercent();
  void SetTransferTexts(std::wstring time, std::wstring speed);
  // Null when none is open.
  PreDlcPopupForm* popup() const { return popupAlive_.expired() ? nullptr : popup_; }

  int32_t stage_ = kStageChecking;
  int32_t savedStage_ = kStageChecking;  // To go back to after a pause.
  int dotCount_ = 0;
  ui::Progress* progressBar_ = nullptr;
  PreDlcPopupForm* popup_ = nullptr;  // Owns itself, and the user can close it.
  ui::LifeToken popupAlive_;

  std::wstring sizeText_ = L"(--/--)";
  std::wstring timeText_ = kNoTimeText;
  std::wstring speedText_ = kNoSpeedText;
  ByteProgress bytes_;
  int32_t secondsLeft_ = 0;
  int32_t bytesPerSecond_ = 0;
};

}  // namespace MainComponents
