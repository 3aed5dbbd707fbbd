// The game button and the pages beside it.
#pragma once

#include <windows.h>

#include <string>

#include "base/weak_callback.h"
#include "ui/core/tab_box.h"
#include "ui/core/window.h"
#include "windows/main/tab_asset.h"

namespace MainComponents {

// Does nothing unless the skin has both the button and the box of pages.
class GameArea : public base::SupportWeakCallback {
 public:
  explicit GameArea(ui::Window& window);

  // Chooses the label and the page, and starts a waiting download or update when that needs no question.
  void UpdateGameButton();
  void UpdateCheckProgress(WPARAM counts, LPARAM percent);
  void SetPaused(bool paused);

  // Null while another page shows.
  TabAssetDownload* ShownDownloadPage() const;

 private:
  void OnGameButtonClick();

  ui::Button* gameButton_;
  ui::TabBox* assetTabs_;
  std::wstring savedGameButtonTextId_;  // The label that "paused" stands in for.
};

}  // namespace MainComponents
