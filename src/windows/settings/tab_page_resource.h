// The settings page that locates an installed game, or repairs it.
#pragma once

#include <string>
#include <string_view>

#include "windows/settings/tab_page.h"

namespace SettingComponents {

// Its buttons act at once, whether or not the window is confirmed.
class TabPageResource : public TabPage {
 public:
  void Init(std::wstring_view name, SettingForm* form) override;
  void Clear() override;
  void Refresh() override;

  // Makes `folder` the game path if the game is in it, and otherwise tells the user.
  void OnFolderPicked(const std::wstring& folder);

 private:
  void OnFindGame();
  void OnRepair();

  ui::Label* gamePathLabel_ = nullptr;
  ui::Button* findGameButton_ = nullptr;
  ui::Button* repairButton_ = nullptr;
};

}  // namespace SettingComponents
