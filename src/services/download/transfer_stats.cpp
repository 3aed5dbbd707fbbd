// Bytes done, the speed estimate, and the figures that are reported about a download.
#include "services/download/transfer_stats.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "base/string_util.h"

namespace {

// A figure waits this long after the first bytes: the bytes of a shorter time say too little.
constexpr std::chrono::milliseconds kFirstFigure{500};
constexpr int64_t kMaxSecondsLeft = std::numeric_limits<int>::max();

std::string Megabytes(int64_t bytes) { return base::StringPrintf("%.3f", bytes / double{1 << 20}); }
std::string Gigabytes(int64_t bytes) { return base::StringPrintf("%.3f", bytes / double{1 << 30}); }

}  // namespace

TransferStats::TransferStats(DownloadHost& host, DownloadNow now)
    : host_(host), now_(std::move(now)), periodStart_(now_()) {}

void TransferStats::Clear() {
  totalBytes_ = doneBytes_ = 0;
  bytesWithheld_ = false;
  bytesThrottle_ = speedThrottle_ = {};
  ResetStats();
}

void TransferStats::SetTotalBytes(int64_t total) {
  totalBytes_ = total;
  periodStart_ = now_();
  host_.OnDownloadBytes(totalBytes_, doneBytes_);
}

void TransferStats::AddDoneBytes(int64_t delta) {
  doneBytes_ = std::max<int64_t>(doneBytes_ + delta, 0);
  bytesWithheld_ = true;
  ReportWithheldBytes();
}

void TransferStats::AddTransferredBytes(size_t line, int64_t bytes) {
  recentRate_.Add(line, bytes, now_());
  transferred_ = true;
  AddDoneBytes(bytes);
}

void TransferStats::ReportWithheldBytes() {
  if (!bytesWithheld_ || paused_) return;
  // Until the total is known, "complete" would hold for each of thousands of files that are already there.
  const bool complete = totalBytes_ > 0 && doneBytes_ >= totalBytes_;
  if (!bytesThrottle_.Pass(now_()) && !complete) return;
  bytesWithheld_ = false;
  host_.OnDownloadBytes(totalBytes_, doneBytes_);
}

void TransferStats::AddExistingBytes(int64_t bytes) {
  AddDoneBytes(bytes);
  DownloadLog log = host_.GetDownloadLog();
  log.downloadSize = doneBytes_;
  host_.SetDownloadLog(log);
}

void TransferStats::ShowSpeed() {
  const DownloadClock::time_point now = now_();
  if (paused_ || !speedThrottle_.IsOpen(now)) return;
  const std::optional<RecentRate::Reading> reading = recentRate_.Read(now, limit_);
  if (!reading || reading->span < kFirstFigure) return;
  speedThrottle_.Restart(now);

  // The limit lets a piece pass before it is paid for, and keeps a tenth of a second that went unused, so the bytes of
  // a second may come to a little more than the limit; the player is shown no more than what they chose.
  const int64_t speed = limit_ > 0 ? std::min(reading->bytesPerSecond, limit_) : reading->bytesPerSecond;
  // Before the bytes have come for a whole window, the first transfers may still be getting under way. Not the span of
  // the reading itself, which may be shorter than a window for a measure that is older, and would then miss a dip.
  if (speed < extremes_.minSpeed && reading->measured >= RecentRate::kWindow) {
    extremes_.minSpeed = speed;
    extremes_.minSpeedFile = currentFile_;
  }
  extremes_.maxSpeed = std::max(extremes_.maxSpeed, speed);

  const int64_t seconds_left = speed > 0 ? (totalBytes_ - doneBytes_) / speed : 0;
  host_.OnDownloadSpeed(static_cast<int>(std::clamp<int64_t>(seconds_left, 0, kMaxSecondsLeft)), speed);
}

void TransferStats::ResetStats() {
  transferred_ = false;
  extremes_ = {};
  periodStart_ = now_();
  recentRate_.Restart();
}

void TransferStats::ReportSpeed(const std::string& step) {
  if (!transferred_) return;
  const Period period = MeasurePeriod();
  host_.ReportDownloadStep(step, Megabytes(period.averageSpeed), Gigabytes(period.volume));
}

void TransferStats::ReportStats(const std::string& action_id, const std::string& event_name,
                                bool only_when_speed_known) {
  if (!transferred_ && only_when_speed_known) return;
  const Period period = MeasurePeriod();
  host_.SetDownloadLog({.downloadSize = doneBytes_,
                        .downloadSpeed = period.averageSpeed,
                        .downloadTime = host_.GetDownloadLog().downloadTime + period.seconds});
  host_.ReportDownloadAction(action_id, event_name, Megabytes(period.averageSpeed), Gigabytes(period.volume),
                             std::to_string(period.seconds));
}

// The rate of a report is that of all the bytes that arrived in its period, not a figure that was shown: a small
// download may end before there is one to show, and the last figure is that of its last second alone.
TransferStats::Period TransferStats::MeasurePeriod() const {
  const std::chrono::duration<double> elapsed = now_() - periodStart_;
  // The log may still hold the size of an earlier, larger download.
  const int64_t volume = doneBytes_ - std::clamp<int64_t>(host_.GetDownloadLog().downloadSize, 0, doneBytes_);
  return {static_cast<int64_t>(elapsed.count()), volume,
          elapsed.count() > 0 ? static_cast<int64_t>(volume / elapsed.count()) : 0};
}
