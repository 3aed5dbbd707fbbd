// Bytes done, the speed estimate, and the figures that are reported about a download.
#pragma once

#include <cstdint>
#include <string>

#include "services/download/download_host.h"
#include "services/download/recent_rate.h"
#include "services/download/throttle.h"

class TransferStats {
 public:
  explicit TransferStats(DownloadHost& host, DownloadNow now = DownloadClock::now);

  // Forgets the download altogether.
  void Clear();
  // While paused, the host hears of no progress.
  void SetPaused(bool paused) { paused_ = paused; }

  void SetTotalBytes(int64_t total);
  void AddDoneBytes(int64_t delta);
  // For bytes that have arrived from a server on one of the engine's lines, which the speed is measured by.
  void AddTransferredBytes(size_t line, int64_t bytes);
  // The transfer of a line has ended, so its bytes count no more once they leave the speed's window.
  void EndTransfer(size_t line) { recentRate_.EndTransfer(line); }
  // Tells the host of the bytes that came too soon after the last report, in case no more follow.
  void ReportWithheldBytes();
  // For bytes that were found on the disk, which are done but must not be reported as transferred.
  void AddExistingBytes(int64_t bytes);

  // Names the file that the next speed is about.
  void SetCurrentFile(const std::string& path) { currentFile_ = path; }
  // Bytes per second for the whole download; 0 for no limit.
  void SetSpeedLimit(int64_t limit) { limit_ = limit; }
  // Tells the host, once a second, the rate at which the download's bytes have arrived lately, and the time left at
  // that rate.
  void ShowSpeed();

  void ResetStats();
  void ReportSpeed(const std::string& step);
  void ReportStats(const std::string& action_id, const std::string& event_name, bool only_when_speed_known);
  const SpeedExtremes& extremes() const { return extremes_; }

 private:
  struct Period {
    int64_t seconds;
    int64_t volume;
    int64_t averageSpeed;
  };

  Period MeasurePeriod() const;

  DownloadHost& host_;
  const DownloadNow now_;
  bool paused_ = false;

  int64_t totalBytes_ = 0;
  int64_t doneBytes_ = 0;
  bool bytesWithheld_ = false;
  Throttle bytesThrottle_;

  RecentRate recentRate_;
  int64_t limit_ = 0;
  std::string currentFile_;
  Throttle speedThrottle_;
  // Bytes have arrived since the reset, so the reports have a speed to tell, though a stalled download shows 0.
  bool transferred_ = false;
  SpeedExtremes extremes_;
  DownloadClock::time_point periodStart_;
};
