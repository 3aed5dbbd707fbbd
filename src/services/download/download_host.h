// What the download engine needs from the program around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/download/download_types.h"

struct SpeedLimit {
  bool enabled = false;
  int kilobytesPerSecond = 0;
};

// Local replacements for the publisher's addresses. An empty member replaces nothing.
struct ServerOverrides {
  std::vector<std::string> gateUrls;  // Directory servers.
  std::vector<std::string> dlcUrls;   // Content servers.
  std::string trackUrl;
  std::string attributionUrl;
};

// The download figures that outlive the process.
struct DownloadLog {
  int64_t downloadSize = 0;   // Bytes already accounted for.
  int64_t downloadSpeed = 0;  // Bytes per second of the last report.
  int64_t downloadTime = 0;   // Seconds, summed over all reports.
};

// Every call is made on the worker.
class DownloadHost {
 public:
  virtual ~DownloadHost() = default;

  virtual ServerOverrides GetServerOverrides() const = 0;
  virtual SpeedLimit GetSpeedLimit(SpeedProfile profile) const = 0;
  // Whether file addresses get a "?t=" parameter that defeats caches.
  virtual bool UseWebExtraParam() const = 0;

  virtual DownloadLog GetDownloadLog() const = 0;
  virtual void SetDownloadLog(const DownloadLog& log) = 0;

  // Progress, for the main window.
  virtual void OnDownloadBytes(int64_t total_bytes, int64_t done_bytes) = 0;
  virtual void OnDownloadSpeed(int seconds_left, int64_t bytes_per_second) = 0;
  virtual void OnDownloadPaused(bool paused) = 0;

  // Telemetry. `speed` is a text in MB/s, `size` in GB and `seconds` in whole seconds.
  // The launcher-step event, without action type or print info, sent at once.
  virtual void ReportDownloadStep(const std::string& step, const std::string& speed, const std::string& size) = 0;
  // The launcher-detail event `action_id`, then the activity event `event_name`.
  virtual void ReportDownloadAction(const std::string& action_id, const std::string& event_name,
                                    const std::string& speed, const std::string& size, const std::string& seconds) = 0;
};
