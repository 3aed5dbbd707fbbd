// Carries messages to the main window and to the game, each on the thread that may send them.
#include "engine/notifier.h"

#include "engine/engine_threads.h"
#include "engine/game_windows.h"
#include "engine/marked_windows.h"

void Notifier::SetMainWindow(HWND window) {
  if (const HWND previous = mainWindow_.exchange(window)) ::RemovePropW(previous, kLauncherMark);
  if (window) ::SetPropW(window, kLauncherMark, window);
}

void Notifier::PostToMainWindow(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  PostToUi([=, this] {
    if (const HWND window = mainWindow_) ::SendMessageW(window, static_cast<UINT>(message), wparam, lparam);
  });
}

void Notifier::PostToGame(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  PostToWorker([=, this] { gameWindows_.Send(static_cast<UINT>(message), wparam, lparam); });
}
