// The settings page with the versions, the update checks and the legal links.
#pragma once

#include <string>
#include <string_view>

#include "windows/settings/tab_page.h"

namespace SettingComponents {

class TabPageVersion : public TabPage {
 public:
  void Init(std::wstring_view name, SettingForm* form) override;
  void Clear() override;
  void Refresh() override;

 private:
  void OnLauncherUpdate();
  void OnGameUpdate();
  void ReportAndClose(ui::Button& button, const std::string& action_id, const std::string& event_name);

  ui::Button* launcherUpdateButton_ = nullptr;
  ui::Label* launcherVersionLabel_ = nullptr;
  ui::Button* gameUpdateButton_ = nullptr;
  ui::Label* gameVersionLabel_ = nullptr;
};

}  // namespace SettingComponents
