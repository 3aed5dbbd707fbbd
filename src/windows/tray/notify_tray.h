// The launcher's icon in the notification area, with its menu and its balloons.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <set>
#include <string>

#include "base/scoped_handle.h"
#include "engine/launcher_window_message.h"

// The icon shows for as long as the object lives. Its owner passes its messages on, and is sent ShowMain and ExitApp
// in return.
class NotifyTray {
 public:
  explicit NotifyTray(HWND owner);
  NotifyTray(const NotifyTray&) = delete;
  NotifyTray& operator=(const NotifyTray&) = delete;
  ~NotifyTray();

  // False for a message that is not the tray's. The menu runs a message loop, during which the tray may be destroyed.
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void OnTrayNotify(LPARAM lparam) const;
  // False for a command that is not the menu's.
  bool OnCommand(WPARAM wparam) const;
  // Returns once the request's sound has played.
  void ShowBalloon(const COPYDATASTRUCT* message) const;

  void AddIcon();
  void CreateMenus();
  void AddMenuItem(LauncherWindowMessage command, const std::wstring& text_id);

  const HWND ownerWindow_;
  const UINT taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
  NOTIFYICONDATAW iconData_{};
  base::ScopedMenu menuBar_;
  HMENU popupMenu_ = nullptr;  // Belongs to the bar.
  std::set<UINT> menuItems_;   // A command is the number of the message that it sends.
};
