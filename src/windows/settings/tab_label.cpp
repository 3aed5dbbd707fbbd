// One entry of the settings window's list of tabs.
#include "windows/settings/tab_label.h"

#include "windows/skin_parts.h"

namespace SettingComponents {

void TabLabel::Init(std::wstring_view name, std::wstring_view text) {
  SetName(name);
  nameLabel_ = FindPart<ui::Label>(*this, L"tab_name");
  ShowText(nameLabel_, text);
}

void TabLabel::SetHighlighted(bool highlighted) {
  Selected(highlighted);
  // A label has no selected look, so the skin keeps that colour as the disabled one.
  Enable(nameLabel_, !highlighted);
}

}  // namespace SettingComponents
