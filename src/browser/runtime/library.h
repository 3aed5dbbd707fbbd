// Loads the runtime's library and finds its exports. Private to this folder.
#pragma once

#include <optional>
#include <string>

#include "base/scoped_handle.h"
#include "browser/runtime/flat_interface.h"

namespace browser {

struct CefLibrary {
  // Empty when the folder's "libcef.dll" is missing or broken, lacks an export, or has another layout or API hash.
  static std::optional<CefLibrary> Open(const std::wstring& folder);

  // Makes the folder's library the process's, unless it has one. It then stays loaded to the end, since objects of
  // the runtime may be released at any time.
  static bool Load(const std::wstring& folder);
  // Only after a successful Load.
  static const CefLibrary& Get();

  base::ScopedModule module;
  const flat::Operations* operations = nullptr;
  decltype(&flat::cef_enable_highdpi_support) enableHighDpiSupport = nullptr;
  decltype(&flat::cef_execute_process) executeProcess = nullptr;
  decltype(&flat::cef_initialize) initialize = nullptr;
  decltype(&flat::cef_shutdown) shutdown = nullptr;
  decltype(&flat::cef_do_message_loop_work) doMessageLoopWork = nullptr;
  decltype(&flat::cef_currently_on) currentlyOn = nullptr;
  decltype(&flat::cef_post_task) postTask = nullptr;
  decltype(&flat::cef_browser_host_create_browser) createBrowser = nullptr;
  decltype(&flat::cef_register_extension) registerExtension = nullptr;
  decltype(&flat::cef_cookie_manager_get_global_manager) getGlobalCookieManager = nullptr;
  decltype(&flat::cef_process_message_create) createProcessMessage = nullptr;
  decltype(&flat::cef_v8context_get_current_context) getCurrentContext = nullptr;
  decltype(&flat::cef_v8value_create_bool) createBool = nullptr;
  decltype(&flat::cef_v8value_create_string) createString = nullptr;
};

}  // namespace browser
