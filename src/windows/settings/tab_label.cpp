// One entry of the settings window's list of tabs.
#include "windows/settings/tab_label.h"

namespace SettingComponents {

void TabLabel::Init(std::wstring_view name, std::wstring_view text) {
  SetName(name);
  nameLabel_ = dynamic_cast<ui::Label*>(FindSubControl(L"tab_name"));
  if (nameLabel_) nameLabel_->SetText(text);
}

void TabLabel::SetHighlighted(bool highlighted) {
  Selected(highlighted);
  // A label has no selected look, so the skin keeps that colour as the disabled one.
  if (nameLabel_) nameLabel_->SetEnabled(!highlighted);
}

}  // namespace SettingComponents
