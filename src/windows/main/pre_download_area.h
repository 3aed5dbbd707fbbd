// The pre-download's four panels, and the answers that the game gets from them.
#pragma once

#include <cstdint>

#include "engine/launcher_window_message.h"
#include "ui/core/tab_box.h"
#include "ui/core/window.h"
#include "windows/main/tab_pre_dlc_download.h"

namespace MainComponents {

// Without the box of panels in the skin it shows nothing, and tells the game that there is no pre-download.
class PreDownloadArea {
 public:
  explicit PreDownloadArea(ui::Window& window);
  PreDownloadArea(const PreDownloadArea&) = delete;
  PreDownloadArea& operator=(const PreDownloadArea&) = delete;
  ~PreDownloadArea();

  // Shows the panel, if `panel` names one, and refreshes the one that shows.
  void SelectPreDlcTab(PreDlcPanelId panel, int32_t refresh_argument);
  void Tick();

  void AnswerStateQuery() const;
  void AnswerBytesQuery() const;
  void AnswerSpeedQuery() const;

  // Null while another panel shows.
  TabPreDlcDownload* ShownDownloadPanel() const;

 private:
  ui::TabBox* const preDlcTabs_;
  TabPreDlcDownload* downloadPanel_ = nullptr;
};

}  // namespace MainComponents
