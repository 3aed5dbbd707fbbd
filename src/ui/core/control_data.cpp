// Control: the tooltip and the application's data.
#include "base/string_util.h"
#include "ui/core/control.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/language_table.h"

namespace ui {

std::wstring Control::GetToolTipText() const {
  if (!toolTipText_.empty() || toolTipTextId_.empty()) return toolTipText_;
  return LanguageTable::GetInstance().GetString(toolTipTextId_);
}

void Control::SetToolTipText(std::wstring_view text) {
  toolTipText_ = text;
  base::ReplaceAllW(L"<n>", L"\r\n", toolTipText_);
  Invalidate();
}

void Control::SetToolTipTextId(std::wstring_view id) {
  if (id == toolTipTextId_) return;
  toolTipTextId_ = id;
  Invalidate();
}

std::string Control::GetToolTipTextUtf8() const { return base::WideToUtf8(GetToolTipText()); }

void Control::SetToolTipTextUtf8(std::string_view text) {
  const std::wstring wide = base::Utf8ToWide(text);
  if (wide != toolTipText_) SetToolTipText(wide);
}

void Control::SetToolTipTextIdUtf8(std::string_view id) { SetToolTipTextId(base::Utf8ToWide(id)); }

void Control::SetToolTipWidth(int width) { toolTipWidth_ = DpiManager::GetInstance().ScaleInt(width); }

std::string Control::GetDataIdUtf8() const { return base::WideToUtf8(GetDataId()); }

void Control::SetDataIdUtf8(std::string_view id) { SetDataId(base::Utf8ToWide(id)); }

}  // namespace ui
