// The launcher's icon in the notification area, with its menu and its balloons.
#include "windows/tray/notify_tray.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>

#include "windows/app_icon.h"
#include "windows/skin_parts.h"
#include "windows/tray/tray_balloon_request.h"

namespace {

constexpr wchar_t kTrayProperty[] = L"NotifyTrayData";
constexpr UINT kFlashCount = 5;
constexpr DWORD kSystemSound = 0x00200000;  // SND_SYSTEM, which MinGW's headers lack.

void TrackMenu(HMENU menu, HWND owner) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // Without these two calls around it, a tray menu stays open when the user clicks elsewhere.
  ::SetForegroundWindow(owner);
  ::TrackPopupMenuEx(menu, TPM_BOTTOMALIGN, cursor.x, cursor.y, owner, nullptr);
  ::SendMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace

NotifyTray::NotifyTray(HWND owner) : ownerWindow_(owner) {
  ::SetPropW(owner, kTrayProperty, this);

  iconData_.cbSize = sizeof(iconData_);
  iconData_.hWnd = owner;
  iconData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  iconData_.uCallbackMessage = static_cast<UINT>(LauncherWindowMessage::TrayNotify);
  iconData_.hIcon = LoadLargeAppIcon();
  iconData_.uVersion = NOTIFYICON_VERSION_4;
  AddIcon();
  CreateMenus();

  // The shell runs with fewer rights than the launcher, which would never hear from it.
  ::ChangeWindowMessageFilterEx(owner, taskbarCreated_, MSGFLT_ALLOW, nullptr);
}

NotifyTray::~NotifyTray() {
  ::Shell_NotifyIconW(NIM_DELETE, &iconData_);
  ::RemovePropW(ownerWindow_, kTrayProperty);
}

void NotifyTray::AddIcon() {
  ::Shell_NotifyIconW(NIM_ADD, &iconData_);
  ::Shell_NotifyIconW(NIM_SETVERSION, &iconData_);
}

void NotifyTray::CreateMenus() {
  menuBar_.reset(::CreateMenu());
  base::ScopedMenu popup(::CreatePopupMenu());
  if (!::AppendMenuW(menuBar_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()), L"PopMenu")) return;
  popupMenu_ = popup.release();
  AddMenuItem(LauncherWindowMessage::ShowMain, L"STRING_NOTIFYTRAY_OPEN");
  AddMenuItem(LauncherWindowMessage::ExitApp, L"STRING_NOTIFYTRAY_EXIT");
}

void NotifyTray::AddMenuItem(LauncherWindowMessage command, const std::wstring& text_id) {
  const auto id = static_cast<UINT>(command);
  const std::wstring text = LanguageText(text_id);
  if (::AppendMenuW(popupMenu_, MF_STRING, id, text.c_str())) menuItems_.insert(id);
}

bool NotifyTray::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) return OnCommand(wparam);
  if (message == static_cast<UINT>(LauncherWindowMessage::TrayNotify)) {
    OnTrayNotify(lparam);
  } else if (message == WM_COPYDATA) {
    ShowBalloon(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
  } else if (message == taskbarCreated_ && message != WM_NULL) {
    // A new taskbar has no icons, and a hidden launcher would be out of reach.
    AddIcon();
  } else {
    return false;
  }
  return true;
}

void NotifyTray::OnTrayNotify(LPARAM lparam) const {
  if (LOWORD(lparam) == WM_LBUTTONDBLCLK) {
    ::SendMessageW(ownerWindow_, static_cast<UINT>(LauncherWindowMessage::ShowMain),
                   static_cast<WPARAM>(ShowMainAction::kCheckLauncher), 0);
  } else if (LOWORD(lparam) == WM_RBUTTONDOWN && popupMenu_) {
    TrackMenu(popupMenu_, ownerWindow_);
  }
}

bool NotifyTray::OnCommand(WPARAM wparam) const {
  if (!menuItems_.contains(LOWORD(wparam))) return false;
  ::SendMessageW(ownerWindow_, LOWORD(wparam), 0, 0);
  return true;
}

void NotifyTray::ShowBalloon(const COPYDATASTRUCT* message) const {
  const std::optional<TrayBalloonRequest> request = ReadTrayBalloonRequest(message);
  if (!request) return;
  const bool has_sound = request->soundFile[0] != L'\0';

  NOTIFYICONDATAW balloon = iconData_;
  static_assert(sizeof(balloon.szInfoTitle) == sizeof(request->title) &&
                sizeof(balloon.szInfo) == sizeof(request->text));
  std::ranges::copy(request->title, balloon.szInfoTitle);
  std::ranges::copy(request->text, balloon.szInfo);
  balloon.uFlags = NIF_INFO;
  balloon.dwInfoFlags = NIIF_RESPECT_QUIET_TIME | (has_sound ? NIIF_NOSOUND : 0);
  if (!::Shell_NotifyIconW(NIM_MODIFY, &balloon)) return;

  FLASHWINFO flash{sizeof(flash), request->windowToFlash, FLASHW_TRAY | FLASHW_TIMERNOFG, kFlashCount, 0};
  ::FlashWindowEx(&flash);
  if (has_sound) ::PlaySoundW(request->soundFile, nullptr, SND_FILENAME | kSystemSound);
}
