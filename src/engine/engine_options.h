// What the engine takes from its surroundings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/download/download_host.h"

// The defaults are the product's.
struct EngineOptions {
  EngineOptions();

  // Replaces built-in addresses, and is in turn replaced by those of "setting.json".
  ServerOverrides servers;
  std::string publicIpUrl;
  DownloadTimeouts timeouts;

  // Each of these replaces the system's own when it is set. They are called on both threads.
  std::function<uint32_t()> tickCount;
  std::function<std::optional<uint64_t>(const std::wstring& path)> freeSpace;
  std::function<void(const std::wstring& url)> openUrl;
};
