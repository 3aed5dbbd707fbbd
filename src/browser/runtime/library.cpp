// Loads the runtime's library and finds its exports.
#include "browser/runtime/library.h"

#include <windows.h>

#include <string_view>
#include <utility>

namespace browser {
namespace {

constexpr int32_t kPlatformHashEntry = 0;

CefLibrary process_library;

base::ScopedModule LoadQuietly(const std::wstring& path) {
  // Windows would report a damaged file in a message box.
  DWORD previous_mode = 0;
  ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_mode);
  base::ScopedModule module(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  ::SetThreadErrorMode(previous_mode, nullptr);
  return module;
}

}  // namespace

std::optional<CefLibrary> CefLibrary::Open(const std::wstring& folder) {
  CefLibrary library{.module = LoadQuietly(folder + L"libcef.dll")};
  const auto find = [&library]<typename Function>(const char* name, Function& function) {
    function = base::GetFunction<Function>(library.module.get(), name);
    return function != nullptr;
  };

  // Nothing else is called in a library that does not declare the layout.
  decltype(&flat::launcher_runtime_layout) layout = nullptr;
  if (!find("launcher_runtime_layout", layout)) return std::nullopt;
  library.operations = layout(flat::kLayoutVersion);

  decltype(&flat::cef_api_hash) api_hash = nullptr;
  if (!library.operations || !find("cef_api_hash", api_hash)) return std::nullopt;
  const char* const hash = api_hash(kPlatformHashEntry);
  if (!hash || std::string_view(hash) != flat::kApiHash) return std::nullopt;

  const bool complete =
      find("cef_enable_highdpi_support", library.enableHighDpiSupport) &&
      find("cef_execute_process", library.executeProcess) && find("cef_initialize", library.initialize) &&
      find("cef_shutdown", library.shutdown) && find("cef_do_message_loop_work", library.doMessageLoopWork) &&
      find("cef_currently_on", library.currentlyOn) && find("cef_post_task", library.postTask) &&
      find("cef_browser_host_create_browser", library.createBrowser) &&
      find("cef_register_extension", library.registerExtension) &&
      find("cef_cookie_manager_get_global_manager", library.getGlobalCookieManager) &&
      find("cef_process_message_create", library.createProcessMessage) &&
      find("cef_v8context_get_current_context", library.getCurrentContext) &&
      find("cef_v8value_create_bool", library.createBool) && find("cef_v8value_create_string", library.createString);
  if (!complete) return std::nullopt;
  return library;
}

bool CefLibrary::Load(const std::wstring& folder) {
  if (process_library.operations) return true;
  std::optional<CefLibrary> library = Open(folder);
  if (!library) return false;
  static_cast<void>(library->module.release());
  process_library = std::move(*library);
  return true;
}

const CefLibrary& CefLibrary::Get() { return process_library; }

}  // namespace browser
