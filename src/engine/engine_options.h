// What the engine takes from its surroundings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/download/download_host.h"

// The bytes available on the drive of `path`; empty when they cannot be read.
using FreeSpaceQuery = std::function<std::optional<uint64_t>(const std::wstring& path)>;

// The defaults are the product's.
struct EngineOptions {
  EngineOptions();

  // Replaces built-in addresses, and is in turn replaced by those of "setting.json".
  ServerOverrides servers;
  std::string publicIpUrl;
  DownloadTimeouts timeouts;

  // The system's services. They are called on both threads.
  std::function<uint32_t()> tickCount;
  FreeSpaceQuery freeSpace;
  std::function<void(HWND owner, const std::wstring& url)> openUrl;
};
