// The windows of the running game client.
#include "engine/game_windows.h"

#include <algorithm>

#include "engine/marked_windows.h"

namespace {

constexpr wchar_t kGameWindowClass[] = L"UnityWndClass";

// The sender also drives every transfer, so a game that is loading must not hold it up for long.
constexpr UINT kSendTimeoutMs = 1000;

bool SendUnlessHung(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kSendTimeoutMs, nullptr);
}

void DropClosed(std::vector<HWND>& windows) {
  std::erase_if(windows, [](HWND window) { return !::IsWindow(window); });
}

}  // namespace

void GameWindows::Register(HWND window) {
  base::AutoLock guard(lock_);
  if (std::ranges::find(windows_, window) == windows_.end()) windows_.push_back(window);
  DropClosed(windows_);
}

void GameWindows::Find() {
  base::AutoLock guard(lock_);
  windows_ = FindMarkedWindows(kGameMark);
}

bool GameWindows::Activate() {
  const std::vector<HWND> windows = LiveWindows();
  if (windows.empty()) return false;

  // Each of the calls below would wait for a hung game for ever.
  const HWND window = windows.front();
  if (!SendUnlessHung(window, WM_NULL, 0, 0)) return true;

  // Only a thread that shares the window's input may give it the foreground.
  const DWORD game_thread = ::GetWindowThreadProcessId(window, nullptr);
  ::AttachThreadInput(::GetCurrentThreadId(), game_thread, TRUE);
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::SetForegroundWindow(window);
  ::AttachThreadInput(::GetCurrentThreadId(), game_thread, FALSE);
  return true;
}

void GameWindows::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  for (const HWND window : LiveWindows()) SendUnlessHung(window, message, wparam, lparam);
}

std::vector<HWND> GameWindows::LiveWindows() {
  base::AutoLock guard(lock_);
  if (windows_.empty()) Find();
  std::vector<HWND> windows = windows_;
  if (windows.empty()) windows.push_back(::FindWindowW(kGameWindowClass, nullptr));
  DropClosed(windows);
  return windows;
}
