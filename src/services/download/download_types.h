// Result codes, callback shapes and options of the download engine.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The `code` of every callback below. The numbers are shown to the user and reported to the
// publisher, so they are plain integers; every failure is negative.
struct TransferResult {
  static constexpr int kOk = 0;
  static constexpr int kIncomplete = -1;  // No server is known, or a chunk never arrived whole.
  static constexpr int kFailed = -2;      // The local file did not open, or a request failed.
  static constexpr int kTransferFailed = -3;
  static constexpr int kMd5Mismatch = -4;
};

// Callbacks run on the worker. `user` is the tag that the caller passed with its request.
using FileDoneCallback = std::function<void(int user, int code, const std::string& url_path, const std::string& error)>;
using SpeedCallback = std::function<void(int user, double bytes_per_second)>;
// `data` is never null, ends in a NUL and is valid only during the call.
using ResponseCallback = std::function<void(int user, int code, const std::string& url, const char* data, int length,
                                            const std::string& error)>;
using ProbeCallback =
    std::function<void(int user, int code, const std::string& url, bool exists, const std::string& error)>;

// Which of the user's two speed limits applies.
enum class SpeedProfile { kGame = 0, kPreDownload = 1 };

// The extremes of the speed estimate, in bytes per second, since the statistics were reset.
struct SpeedExtremes {
  static constexpr int64_t kNoMinimum = 100'000'000'000;

  int64_t minSpeed = kNoMinimum;
  int64_t maxSpeed = 0;
  std::string minSpeedFile;
};

struct Timeouts {
  std::chrono::milliseconds connect;
  std::chrono::milliseconds total;
};

// The defaults are the product's; tests shorten them.
struct DownloadTimeouts {
  Timeouts file{std::chrono::seconds(10), std::chrono::seconds(240)};
  Timeouts request{std::chrono::seconds(10), std::chrono::seconds(60)};  // GetMemory and Probe.
  Timeouts get{std::chrono::seconds(5), std::chrono::seconds(8)};
  Timeouts report{std::chrono::seconds(6), std::chrono::seconds(6)};
};
