// The window in which the user confirms or changes where the game will be installed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "windows/dialogs/modal_form.h"

// Answers kAnswerYes to install into the settings' game path. A picked folder is stored at once and outlasts a cancel.
class SetupPathForm : public ModalForm {
 public:
  // False when no window appeared.
  static bool Open(HWND owner, DialogCallback callback);

  // Makes the game folder inside `folder` the game path. When the drive cannot be read it tells the user instead.
  void UpdatePath(const std::wstring& folder, bool save);

  std::wstring GetWindowClassName() const override { return L"SetupPathForm"; }

 private:
  std::wstring GetSkinFolder() const override { return L"setup"; }
  void InitWindow() override;
  void OnClick(const std::wstring& name) override;
  bool OnKey(WPARAM key, LPARAM lparam) override;

  std::optional<uint64_t> QueryFreeSpace(const std::wstring& path);
  void ShowPath(const std::wstring& game_path, uint64_t free_bytes);
  void OnChange();
  void OnOK() { Answer(kAnswerYes); }

  ui::Label* pathLabel_ = nullptr;
  ui::Label* needSpaceLabel_ = nullptr;
  ui::Label* freeSpaceLabel_ = nullptr;
};
