// The general settings: starting, closing, automatic updates and the speed limits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "windows/settings/tab_page.h"

namespace SettingComponents {

// Edits the window's copy of the settings.
class TabPageNormal : public TabPage {
 public:
  void Init(std::wstring_view name, SettingForm* form) override;
  void CloseDropDowns() override;

 private:
  void BindCheckBox(std::wstring_view name, bool& setting);
  // False unless the skin has both options. `on_change` follows each choice.
  bool BindOptions(const std::wstring& true_name, const std::wstring& false_name, bool& setting,
                   const std::function<void()>& on_change = {});
  // The game's controls and the pre-download's differ only in `prefix`.
  void BindSpeedLimit(const std::wstring& prefix, bool& limited, int32_t& speed);
};

}  // namespace SettingComponents
