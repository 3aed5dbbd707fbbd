// The window in which the user confirms or changes where the game will be installed.
#include "windows/dialogs/setup_path_form.h"

#include <memory>
#include <utility>

#include "base/format_text.h"
#include "engine/launcher_controller.h"
#include "services/files/paths.h"
#include "ui/resources/language_table.h"
#include "windows/byte_size.h"
#include "windows/dialogs/folder_dialog.h"
#include "windows/dialogs/game_path.h"

namespace {

constexpr wchar_t kEnoughSpaceColor[] = L"graya2";
constexpr wchar_t kShortOfSpaceColor[] = L"red";

void ShowSize(ui::Label* label, const wchar_t* text_id, uint64_t bytes) {
  if (!label) return;
  label->SetText(base::FormatText(ui::LanguageTable::GetInstance().GetString(text_id), {FormatByteSize(bytes)}));
}

}  // namespace

bool SetupPathForm::Open(HWND owner, DialogCallback callback) {
  return OpenModal(std::make_unique<SetupPathForm>(), owner, std::move(callback)) != nullptr;
}

void SetupPathForm::UpdatePath(const std::wstring& folder, bool save) {
  const std::optional<uint64_t> free_bytes = QueryFreeSpace(folder);
  if (!free_bytes) return;
  const std::wstring game_path = JoinPath(folder, kGameFolderName);
  if (save) AdoptGamePath(game_path);
  ShowPath(game_path, *free_bytes);
}

void SetupPathForm::InitWindow() {
  ModalForm::InitWindow();
  pathLabel_ = FindControl<ui::Label>(L"text_set_path");
  needSpaceLabel_ = FindControl<ui::Label>(L"lable_need_space");
  freeSpaceLabel_ = FindControl<ui::Label>(L"lable_free_space");
  const std::wstring game_path = LauncherController::GetInstance().settings().gamePath;
  if (const std::optional<uint64_t> free_bytes = QueryFreeSpace(game_path)) ShowPath(game_path, *free_bytes);
}

void SetupPathForm::OnClick(const std::wstring& name) {
  if (name == L"btn_ok") {
    OnOK();
  } else if (name == L"btn_change") {
    OnChange();
  } else if (name == kCloseButton) {
    FormCloseWithCancel();
  }
}

bool SetupPathForm::OnKey(WPARAM key, LPARAM lparam) {
  if (key == VK_RETURN) OnOK();
  return ModalForm::OnKey(key, lparam);
}

std::optional<uint64_t> SetupPathForm::QueryFreeSpace(const std::wstring& path) {
  LauncherController& controller = LauncherController::GetInstance();
  const std::optional<uint64_t> free_bytes = controller.options().freeSpace(path);
  if (!free_bytes) {
    controller.ShowMsgBox(nullptr, L"STRING_ERROR_NOTICE", L"STRING_ERROR_INVALID_DISKSPACE", {}, L"STRING_CONFIRM");
  }
  return free_bytes;
}

void SetupPathForm::ShowPath(const std::wstring& game_path, uint64_t free_bytes) {
  ShowGamePath(pathLabel_, game_path);
  ShowSize(needSpaceLabel_, L"STRING_INSTALL_NEED_SPACE", DiskSpaceCheck::kRequiredBytes);
  ShowSize(freeSpaceLabel_, L"STRING_INSTALL_FREE_SPACE", free_bytes);
  if (!freeSpaceLabel_) return;
  freeSpaceLabel_->SetStateTextColor(ui::ControlStateType::kNormal, free_bytes < DiskSpaceCheck::kRequiredBytes
                                                                        ? kShortOfSpaceColor
                                                                        : kEnoughSpaceColor);
}

void SetupPathForm::OnChange() {
  FolderDialog::Open(GetHWND(), ToWeakCallback([this](int result, const std::wstring& folder) {
                       // The installation may have begun on the old path.
                       if (result != kAnswerNo && !IsClosing()) UpdatePath(folder, /*save=*/true);
                     }));
}
