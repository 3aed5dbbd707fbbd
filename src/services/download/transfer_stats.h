// Bytes done, the speed estimate, and the figures that are reported about a download.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "services/download/download_host.h"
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
  // Tells the host of the bytes that came too soon after the last report, in case no more follow.
  void ReportWithheldBytes();
  // For bytes that were found on the disk, which are done but must not be reported as transferred.
  void AddExistingBytes(int64_t bytes);

  // Names the file that the next sample is about.
  void SetCurrentFile(const std::string& path) { currentFile_ = path; }
  // `bytes_per_second` is the average of one of the `transfer_count` transfers.
  void AddSpeedSample(double bytes_per_second, size_t transfer_count);
  void ClearSamples() { samples_.clear(); }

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

  std::deque<double> samples_;
  std::string currentFile_;
  Throttle speedThrottle_;
  int64_t speed_ = 0;
  int64_t doneAtSample_ = 0;
  SpeedExtremes extremes_;
  DownloadClock::time_point periodStart_;
};
