// One entry of the settings window's list of tabs.
#pragma once

#include <string_view>

#include "ui/controls/list_container_element.h"

namespace SettingComponents {

class TabLabel : public ui::ListContainerElement {
 public:
  // Once the skin's fragment has filled the label.
  void Init(std::wstring_view name, std::wstring_view text);
  void SetHighlighted(bool highlighted);

 private:
  ui::Label* nameLabel_ = nullptr;
};

}  // namespace SettingComponents
