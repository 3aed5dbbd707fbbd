// The shell's dialog for picking a folder.
#include "windows/dialogs/folder_dialog.h"

#include <ole2.h>
#include <shlobj.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/engine_threads.h"
#include "engine/front_end.h"
#include "windows/dialogs/async_modal_runner_manager.h"
#include "windows/skin_parts.h"

// Lets the user pick a folder without holding up the UI thread. Open hands the dialog to the
// runner manager, on whose thread Show browses and then posts the outcome back to the UI thread.
// An empty path stands both for a cancelled dialog and for an item without a file system path.
void FolderDialog::Open(HWND owner, ResultCallback callback) {
  AsyncModalRunnerManager::GetInstance().DoModal(
      std::make_unique<FolderDialog>(owner, LanguageText(L"STRING_SELECT_PATH"), std::move(callback)));
}

FolderDialog::FolderDialog(HWND owner, std::wstring title, ResultCallback callback)
    : owner_(owner), dialogTitle_(std::move(title)), resultCallback_(std::move(callback)) {}

void FolderDialog::Show() {
  // The dialog takes drops, so plain COM is not enough.
  const bool ole_started = SUCCEEDED(::OleInitialize(nullptr));
  std::wstring folder = Browse();
  // Balances only a successful start; Browse has released its shell item by then.
  if (ole_started) ::OleUninitialize();

  if (!resultCallback_) return;
  // The task takes its own copies, because it may run after this dialog is gone.
  PostToUi([callback = resultCallback_, folder = std::move(folder)] {
    callback(folder.empty() ? kAnswerNo : kAnswerYes, folder);
  });
}

std::wstring FolderDialog::Browse() const {
  BROWSEINFOW info{};
  info.hwndOwner = owner_;
  info.lpszTitle = dialogTitle_.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
  const base::ScopedCoTaskMemory<std::remove_pointer_t<PIDLIST_ABSOLUTE>> item(::SHBrowseForFolderW(&info));

  wchar_t path[MAX_PATH];
  return item && ::SHGetPathFromIDListW(item.get(), path) ? std::wstring(path) : std::wstring();
}
