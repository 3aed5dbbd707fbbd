// The runtime's life and threads.
#pragma once

#include <string>
#include <string_view>

#include "base/task.h"
#include "browser/runtime/handlers.h"
#include "browser/runtime/types.h"

namespace browser {

// Loads "libcef.dll" from a folder, given as a full path with its separator, unless it is loaded already. False for a
// library that is missing, broken or built for another interface. Nothing else of the runtime may be used before.
bool CefLoadRuntime(const std::wstring& folder);

void CefEnableHighDpiSupport();
// Negative in the browser process. In a sub-process it does that process's work and returns its exit code.
int CefExecuteProcess(CefApp& app);
bool CefInitialize(const CefSettings& settings, CefApp& app);
// Only after a successful CefInitialize.
void CefShutdown();

// For a runtime without a message-loop thread of its own.
void CefDoMessageLoopWork();
bool CefCurrentlyOn(CefThreadId thread);
bool CefPostTask(CefThreadId thread, base::Task task);

// Runs `code` in every page of this renderer process, before the page's own scripts.
bool CefRegisterExtension(std::wstring_view name, std::wstring_view code, CefV8Handler& handler);

}  // namespace browser
