// Small helpers with which the windows find, build and drive their controls.
#include "windows/skin_parts.h"

#include "base/format_text.h"
#include "engine/launcher_controller.h"
#include "ui/resources/language_table.h"

void OpenLinkOnPress(ui::Control& control, const std::string& key) {
  control.AddHandler(ui::EventType::ButtonDown, [key](ui::EventArgs*) {
    LauncherController::GetInstance().OpenLink(key, /*lookup=*/true);
    return false;
  });
}

void ShowText(ui::Label* label, std::wstring_view text) {
  if (label) label->SetText(text);
}

void ShowTextId(ui::Label* label, std::wstring_view id) {
  if (label) label->SetTextId(id, /*clear_text=*/true);
}

void ShowFormatted(ui::Label* label, std::wstring_view format_id, std::wstring_view argument) {
  ShowText(label, base::FormatText(LanguageText(format_id), {argument}));
}

void ShowValue(ui::Progress* progress, double percent) {
  if (progress) progress->SetValue(percent);
}

void Enable(ui::Control* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

void ChangeButtonClass(ui::Control* button, std::wstring_view name) {
  if (!button) return;
  const ui::Size size = button->GetFixedSize();
  button->SetClass(name);
  button->SetFixedWidth(size.cx, /*arrange=*/true, /*dpi_scale=*/false);
  button->SetFixedHeight(size.cy, /*dpi_scale=*/false);
  button->Invalidate();
}

std::wstring LanguageText(std::wstring_view id) { return ui::LanguageTable::GetInstance().GetString(id); }

void ShowNotice(const std::wstring& text_id, HWND owner) {
  LauncherController::GetInstance().ShowMsgBox(owner, L"STRING_ERROR_NOTICE", text_id, {}, L"STRING_CONFIRM");
}
