// Keeps the launcher to one running instance.
#include "app/single_instance.h"

#include "engine/launcher_window_message.h"
#include "engine/marked_windows.h"

SingleInstance::SingleInstance() {
  const HANDLE semaphore = ::CreateSemaphoreW(nullptr, 1, 1, kLauncherMark);
  isFirst_ = ::GetLastError() != ERROR_ALREADY_EXISTS;
  semaphore_.reset(semaphore);
  if (!isFirst_) semaphore_.reset();
}

void ActivateRunningInstance() {
  const std::vector<HWND> windows = FindMarkedWindows(kLauncherMark);
  if (windows.empty()) return;

  const HWND window = windows.front();
  if (!::IsWindowVisible(window)) ::PostMessageW(window, static_cast<UINT>(LauncherWindowMessage::ShowMain), 0, 0);
  ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(window);
  // An open dialog belongs in front of the window that it has disabled.
  ::SetForegroundWindow(::GetLastActivePopup(window));
}
