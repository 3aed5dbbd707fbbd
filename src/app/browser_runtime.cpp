// Keeps the browser runtime running around the UI thread.
#include "app/browser_runtime.h"

#include <windows.h>

#include <ole2.h>

#include "base/path_util.h"
#include "browser/cef_manager.h"

ScopedBrowserRuntime::ScopedBrowserRuntime() {
  if (!browser::CefManager::PrepareCefFolder()) return;
  oleStarted_ = SUCCEEDED(::OleInitialize(nullptr));
  browser::CefManager::GetInstance()->Initialize(base::GetCurrentModuleDirectory() + L"cef_temp\\");
}

ScopedBrowserRuntime::~ScopedBrowserRuntime() {
  browser::CefManager::GetInstance()->Shutdown();
  if (oleStarted_) ::OleUninitialize();
}
