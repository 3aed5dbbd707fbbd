// What the engine takes from its surroundings.
#include "engine/engine_options.h"

#include <windows.h>

#include <shellapi.h>

#include "server_addresses.h"
#include "services/files/directories.h"

namespace {

// Supplies the system calls that EngineOptions starts out with, each of which can be replaced
// through its field.
std::optional<uint64_t> QueryFreeSpace(const std::wstring& path) {
  uint64_t total = 0;
  uint64_t available = 0;
  if (!GetDiskSpaceW(path, total, available)) return std::nullopt;
  return available;
}

// The shell opens whatever the text names, programs included, so callers check for a web address
// first, as OpenLink does.
void OpenInBrowser(HWND owner, const std::wstring& url) {
  ::ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace

EngineOptions::EngineOptions()
    : publicIpUrl(kPublicIpUrl), tickCount(::GetTickCount), freeSpace(QueryFreeSpace), openUrl(OpenInBrowser) {}
