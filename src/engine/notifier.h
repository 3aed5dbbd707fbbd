// Carries messages to the main window and to the game, each on the thread that may send them.
#pragma once

#include <windows.h>

#include <atomic>

#include "engine/launcher_window_message.h"

class GameWindows;

// Must outlive the loops of both threads.
class Notifier {
 public:
  explicit Notifier(GameWindows& game_windows) : gameWindows_(game_windows) {}

  // Moves the launcher's mark to `window`, which may be null. UI thread.
  void SetMainWindow(HWND window);
  HWND mainWindow() const { return mainWindow_; }

  // Any thread. A message that finds no window is lost.
  void PostToMainWindow(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam);
  void PostToGame(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam);

 private:
  GameWindows& gameWindows_;
  std::atomic<HWND> mainWindow_ = nullptr;
};
