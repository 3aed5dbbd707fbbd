// The pages beside the game button: the install path, the download and the file check.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/button.h"
#include "ui/controls/progress.h"
#include "ui/core/box.h"
#include "windows/main/progress_text.h"

namespace MainComponents {

// By itself, the empty page.
class TabAsset : public ui::VBox {
 public:
  // Binds the controls, once the page has been filled from its fragment.
  virtual void Bind() {}
  // Runs whenever the game button's refresh chooses the page.
  virtual void Refresh() {}
  // The progress of checking or applying files. `counts` is 0, or has the files done and in all in its two words.
  virtual void ShowCheckProgress(uint32_t /*counts*/, double /*percent*/) {}
};

class TabAssetSetup : public TabAsset {
 public:
  void Bind() override;
  void Refresh() override;

 private:
  void OnSetPathClick();

  ui::Label* titleLabel_ = nullptr;
  ui::Label* pathLabel_ = nullptr;
};

class TabAssetDownload : public TabAsset {
 public:
  void Bind() override;
  void Refresh() override;
  void ShowCheckProgress(uint32_t counts, double percent) override;

  // Ignores a count above the total.
  void SetBytes(ByteProgress bytes);
  void SetSpeedAndTime(int32_t seconds_left, int64_t bytes_per_second);
  void SetPaused(bool paused);

 private:
  void OnControlClick();
  void ShowProgress();
  void ShowSpeed(const std::wstring& speed);
  void ShowTransfer();

  ui::Label* infoLabel_ = nullptr;
  ui::Label* timeLabel_ = nullptr;
  ui::Label* speedLabel_ = nullptr;
  ui::Progress* progressBar_ = nullptr;
  ui::Button* controlButton_ = nullptr;
  ByteProgress bytes_;
  int64_t bytesPerSecond_ = 0;
  int32_t secondsLeft_ = 0;
};

class TabAssetCheck : public TabAsset {
 public:
  void Bind() override;
  void ShowCheckProgress(uint32_t counts, double percent) override;

 private:
  ui::Label* checkLabel_ = nullptr;
  ui::Progress* progressBar_ = nullptr;
};

}  // namespace MainComponents
