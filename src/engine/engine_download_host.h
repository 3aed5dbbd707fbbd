// Connects the download engine to the controller's settings, windows and telemetry.
#pragma once

#include "services/download/download_host.h"

// Lets the download engine work against the DownloadHost interface alone, with each call forwarded
// to the controller. Settings and logs pass by value, so the engine holds no reference into the
// controller's records.
class LauncherController;

class EngineDownloadHost final : public DownloadHost {
 public:
  explicit EngineDownloadHost(LauncherController& controller) : controller_(controller) {}

  ServerOverrides GetServerOverrides() const override;
  SpeedLimit GetSpeedLimit(SpeedProfile profile) const override;
  bool UseWebExtraParam() const override;

  DownloadLog GetDownloadLog() const override;
  void SetDownloadLog(const DownloadLog& log) override;

  void OnDownloadBytes(int64_t total_bytes, int64_t done_bytes) override;
  void OnDownloadSpeed(int seconds_left, int64_t bytes_per_second) override;
  void OnDownloadPaused(bool paused) override;

  void ReportDownloadStep(const std::string& step, const std::string& speed, const std::string& size) override;
  void ReportDownloadAction(const std::string& action_id, const std::string& event_name, const std::string& speed,
                            const std::string& size, const std::string& seconds) override;

 private:
  // Not owned: the controller must outlive each call made through this host. The constructor only
  // binds the reference and calls nothing on it.
  LauncherController& controller_;
};
