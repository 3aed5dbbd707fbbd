// The window that asks whether to pre-download the next version, with its size and the free space.
#include "windows/dialogs/pre_dlc_form.h"

#include <memory>
#include <utility>

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "services/files/paths.h"
#include "windows/byte_size.h"
#include "windows/skin_parts.h"

// Asks for consent to a pre-download and shows its size beside the free space. InitWindow finds
// the labels, mirrors the rows for Arabic and fills in both figures once, so they do not follow
// later changes while the form is open.
bool PreDlcForm::Open(HWND owner, DialogCallback callback) {
  return OpenModal(std::make_unique<PreDlcForm>(), owner, std::move(callback)) != nullptr;
}

void PreDlcForm::InitWindow() {
  ModalForm::InitWindow();
  sizeValueLabel_ = FindControl<ui::Label>(L"text_size_value");
  spaceValueLabel_ = FindControl<ui::Label>(L"text_space_value");
  // Must follow the lookups above, as MirrorRow moves the labels they found.
  if (LanguageCode(LauncherController::GetInstance().settings().languageType) == "ar") {
    MirrorRow(L"size_box", L"text_size_title", sizeValueLabel_);
    MirrorRow(L"space_box", L"text_space_title", spaceValueLabel_);
  }
  ShowSizes();
}

void PreDlcForm::OnClick(const std::wstring& name) {
  if (name == L"btn_confirm") {
    OnConfirm();
  } else if (name == L"btn_cancel" || name == kCloseButton) {
    FormCloseWithCancel();
  }
}

bool PreDlcForm::OnKey(WPARAM key, LPARAM lparam) {
  // Enter confirms whichever control has the focus, since the form sees keys first; the base class
  // adds Esc.
  if (key == VK_RETURN) OnConfirm();
  return ModalForm::OnKey(key, lparam);
}

// Read from the right, the title still comes first.
void PreDlcForm::MirrorRow(const wchar_t* row_name, const wchar_t* title_name, ui::Label* value) {
  auto* const row = FindControl<ui::Box>(row_name);
  if (!row) return;
  row->SetHorAlign(ui::HorAlign::kRight);
  // The two trade places within the row, so the title ends up on the right of its value.
  row->SwapChild(value, FindControl(title_name));
}

void PreDlcForm::ShowSizes() {
  const LauncherController& controller = LauncherController::GetInstance();
  ShowText(sizeValueLabel_, FormatByteSize(controller.Snapshot().preDownloadBytes));
  const auto free_bytes = controller.options().freeSpace(base::Utf8ToWide(GetPreDownloadDirA()));
  // When the free space is unknown the label stays empty, whereas a full disk shows " 0.00KB".
  ShowText(spaceValueLabel_, free_bytes ? FormatByteSize(*free_bytes) : std::wstring());
}
