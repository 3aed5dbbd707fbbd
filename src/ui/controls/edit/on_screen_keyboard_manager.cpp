// OnScreenKeyboardManager: brings the keyboard's window in line with the last wish.
#include "ui/controls/edit/on_screen_keyboard_manager.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include "base/com_ptr.h"
#include "ui/core/timer_manager.h"
#include "ui/resources/dpi_manager.h"

namespace ui {

// Windows implements this and no header declares it. It stays outside the unnamed namespace, where the compiler would
// conclude that nothing implements it.
struct ITipInvocation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle(HWND window) = 0;
};

namespace {

constexpr CLSID kInvocationClassId{0x4CE576FA, 0x83DC, 0x4F88, {0x95, 0x1C, 0x9D, 0x07, 0x82, 0xB4, 0xE3, 0x76}};
constexpr IID kInvocationId{0x37C994E7, 0x432B, 0x4834, {0xA2, 0xF7, 0xDC, 0xE1, 0xF1, 0x3B, 0x83, 0x4B}};

constexpr wchar_t kKeyboardWindowClass[] = L"IPTip_Main_Window";
constexpr wchar_t kDefaultCommonFiles[] = LR"(C:\\Program Files\Common Files)";
constexpr unsigned kSyncDelayMs = 10;

bool ToggleKeyboard() {
  base::ComPtr<ITipInvocation> invocation;
  ::CoCreateInstance(kInvocationClassId, nullptr, CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER, kInvocationId,
                     reinterpret_cast<void**>(invocation.GetAddressOf()));
  if (!invocation) return false;
  invocation->Toggle(::GetDesktopWindow());
  return true;
}

}  // namespace

OnScreenKeyboardManager& OnScreenKeyboardManager::GetInstance() {
  static OnScreenKeyboardManager instance;
  return instance;
}

void OnScreenKeyboardManager::ShowKeyboard(bool show) {
  static const bool has_keyboard = IsWindowsVersionAtLeast(kWindows8);
  if (!has_keyboard) return;
  wantShown_ = show;
  // One comparison for all pending wishes: a second could toggle a keyboard that is still on its way.
  syncFlag_.Cancel();
  const auto sync = [this] { SyncKeyboard(); };
  TimerManager::GetInstance().AddCancelableTimer(syncFlag_.GetWeakFlag(), sync, kSyncDelayMs, /*repeat_count=*/1);
}

void OnScreenKeyboardManager::SyncKeyboard() const {
  const HWND keyboard = ::FindWindowW(kKeyboardWindowClass, nullptr);
  // A keyboard that is put away may stay visible, but is disabled.
  const bool shown = keyboard && (::GetWindowLongW(keyboard, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
  if (shown == wantShown_) return;
  if (shown) {
    ::PostMessageW(keyboard, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (!ToggleKeyboard()) {
    StartTabTip();
  }
}

std::wstring OnScreenKeyboardManager::GetTabTipPath() {
  // Not from the environment, which any program of the user can set: we would start its choice as administrator.
  wchar_t folder[MAX_PATH];
  const HRESULT result = ::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, SHGFP_TYPE_CURRENT, folder);
  return std::wstring(result == S_OK ? folder : kDefaultCommonFiles) + LR"(\microsoft shared\ink\TabTip.exe)";
}

void OnScreenKeyboardManager::StartTabTip() {
  ::ShellExecuteW(nullptr, L"open", GetTabTipPath().c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

}  // namespace ui
