// The shell's dialog for picking a folder.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "windows/dialogs/async_modal_runner.h"

class FolderDialog : public ModalWndBase {
 public:
  // Runs once, on the UI thread: with kAnswerYes and the folder, or with kAnswerNo and nothing.
  using ResultCallback = std::function<void(int result, const std::wstring& folder)>;

  // Shows the dialog on a thread of its own and returns at once.
  static void Open(HWND owner, ResultCallback callback);

  FolderDialog(HWND owner, std::wstring title, ResultCallback callback);

  void Show() override;

 private:
  // Empty when the user chose none.
  std::wstring Browse() const;

  const HWND owner_;
  const std::wstring dialogTitle_;
  const ResultCallback resultCallback_;
};
