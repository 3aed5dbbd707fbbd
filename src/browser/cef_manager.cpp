// Starts and stops the browser runtime, and counts its browsers.
#include "browser/cef_manager.h"

#include <chrono>
#include <utility>

#include "base/path_util.h"
#include "base/thread_manager.h"
#include "browser/client_app.h"
#include "browser/runtime/runtime.h"

namespace browser {
namespace {

constexpr std::chrono::milliseconds kQuitCheckInterval{500};

std::wstring GetCefFolder() { return base::GetCurrentModuleDirectory() + L"cef"; }

std::wstring ReadEnvironmentVariable(const wchar_t* name) {
  std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
  return value;
}

HWND CreateBlankWindow(DWORD style, HWND parent) {
  return ::CreateWindowExW(0, L"Static", L"", style, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
}

// A work-around for off-screen rendering: for a moment the runtime's thread owns a child of one of our windows, as it
// would with a windowed browser. The UI loop destroys both.
void IntroduceRuntimeThread() {
  const HWND hidden = CreateBlankWindow(WS_POPUP, nullptr);
  if (!hidden) return;
  const bool posted = CefPostTask(CefThreadId::kUi, [hidden] {
    CreateBlankWindow(WS_CHILD, hidden);
    ::PostMessageW(hidden, WM_CLOSE, 0, 0);
  });
  if (!posted) ::PostMessageW(hidden, WM_CLOSE, 0, 0);
}

}  // namespace

bool CefMessageLoopDispatcher::Dispatch(const MSG& message) {
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);

  const UINT id = message.message;
  if (id != WM_PAINT && id != WM_NCMOUSEMOVE && id != WM_MOUSEMOVE) hasIdleWork_ = true;
  if (MSG next; hasIdleWork_ && !::PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE)) {
    CefDoMessageLoopWork();
    hasIdleWork_ = false;
  }
  return true;
}

CefManager* CefManager::GetInstance() {
  static CefManager instance;
  return &instance;
}

bool CefManager::PrepareCefFolder() {
  const std::wstring folder = GetCefFolder();
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;

  ::SetEnvironmentVariableW(L"path", (folder + L";" + ReadEnvironmentVariable(L"path")).c_str());
  ::SetEnvironmentVariableW(L"ComSpec", (folder + L"\\dummy_cmd.exe").c_str());
  return true;
}

bool CefManager::Initialize(const std::wstring& app_data_folder, CefSettings settings) {
  if (!CefLoadRuntime(GetCefFolder() + L"\\")) return false;
  CefEnableHighDpiSupport();
  offScreenRendering_ = true;

  const auto app = MakeRefCounted<ClientApp>();
  if (CefExecuteProcess(*app) >= 0) return false;
  FillSettings(app_data_folder, settings);
  initialized_ = CefInitialize(settings, *app);
  IntroduceRuntimeThread();
  return initialized_;
}

void CefManager::Shutdown() {
  if (std::exchange(initialized_, false)) CefShutdown();
}

void CefManager::FillSettings(const std::wstring& app_data_folder, CefSettings& settings) const {
  base::CreateDirectoryRecursively(app_data_folder);
  settings.singleProcess = false;
  settings.noSandbox = true;
  settings.browserSubprocessPath = L".\\cef\\cef_helper.exe";
  settings.multiThreadedMessageLoop = true;
  settings.windowlessRenderingEnabled = offScreenRendering_;
  settings.cachePath = app_data_folder + L"CefLocalStorage";
  settings.logFile = app_data_folder + L"cef.log";
}

void CefManager::QuitWhenBrowsersClosed(int exit_code) {
  using base::LauncherThreadId;
  if (browserCount_ == 0) {
    base::ThreadManager::PostTask(LauncherThreadId::kUi, [exit_code] { ::PostQuitMessage(exit_code); });
  } else {
    base::ThreadManager::PostDelayedTask(LauncherThreadId::kUi,
                                         ToWeakCallback([this, exit_code] { QuitWhenBrowsersClosed(exit_code); }),
                                         kQuitCheckInterval);
  }
}

}  // namespace browser
