// The window in which the user confirms or changes where the game will be installed.
#include "windows/dialogs/setup_path_form.h"

#include <memory>
#include <utility>

#include "engine/launcher_controller.h"
#include "services/files/paths.h"
#include "windows/byte_size.h"
#include "windows/dialogs/folder_dialog.h"
#include "windows/dialogs/game_path.h"
#include "windows/skin_parts.h"

namespace {

// Shows the folder the game will go into, the space it needs and the space that is free, and lets
// the user pick another folder. Each path goes through QueryFreeSpace first, and ShowPath is
// reached only when the space could be read. InitWindow starts from the path in the settings,
// while OnChange hands a picked folder to UpdatePath, which has it adopted before showing it.
// Confirming therefore only has to answer yes.
constexpr wchar_t kEnoughSpaceColor[] = L"graya2";
constexpr wchar_t kShortOfSpaceColor[] = L"red";

}  // namespace

bool SetupPathForm::Open(HWND owner, DialogCallback callback) {
  return OpenModal(std::make_unique<SetupPathForm>(), owner, std::move(callback)) != nullptr;
}

void SetupPathForm::UpdatePath(const std::wstring& folder, bool save) {
  // The space is read for the picked folder itself, not for the game folder inside it. Without a
  // reading the old path stays both stored and shown.
  const std::optional<uint64_t> free_bytes = QueryFreeSpace(folder);
  if (!free_bytes) return;
  const std::wstring game_path = JoinPath(folder, kGameFolderName);
  // A refused path must not reach the labels, or they would show a folder that the settings do not
  // hold. With `save` false the path is only displayed.
  if (save && !AdoptGamePath(game_path)) return;
  ShowPath(game_path, *free_bytes);
}

void SetupPathForm::InitWindow() {
  ModalForm::InitWindow();
  pathLabel_ = FindControl<ui::Label>(L"text_set_path");
  needSpaceLabel_ = FindControl<ui::Label>(L"lable_need_space");
  freeSpaceLabel_ = FindControl<ui::Label>(L"lable_free_space");
  const std::wstring game_path = LauncherController::GetInstance().settings().gamePath;
  // The stored path already ends in the game folder, so nothing is joined to it here.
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
  // Enter confirms like btn_ok, and the key still goes on to ModalForm afterwards.
  if (key == VK_RETURN) OnOK();
  return ModalForm::OnKey(key, lparam);
}

std::optional<uint64_t> SetupPathForm::QueryFreeSpace(const std::wstring& path) {
  const std::optional<uint64_t> free_bytes = LauncherController::GetInstance().options().freeSpace(path);
  if (!free_bytes) ShowNotice(L"STRING_ERROR_INVALID_DISKSPACE");
  return free_bytes;
}

void SetupPathForm::ShowPath(const std::wstring& game_path, uint64_t free_bytes) {
  ShowGamePath(pathLabel_, game_path);
  ShowFormatted(needSpaceLabel_, L"STRING_INSTALL_NEED_SPACE", FormatByteSize(DiskSpaceCheck::kRequiredBytes));
  ShowFormatted(freeSpaceLabel_, L"STRING_INSTALL_FREE_SPACE", FormatByteSize(free_bytes));
  if (!freeSpaceLabel_) return;
  // Exactly the required number of bytes counts as enough. The red colour only warns: OnOK does
  // not look at the space.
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
