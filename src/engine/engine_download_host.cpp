// Connects the download engine to the controller's settings, windows and telemetry.
#include "engine/engine_download_host.h"

#include "engine/launcher_controller.h"

// Answers the download engine from the controller's current state and passes progress and events
// back, keeping no data of its own. Progress goes to the main window as messages, so its figures
// must fit into the two message parameters. Server addresses are layered: the options come first,
// and each gate entry that is not empty replaces its counterpart as a whole. With only DlcURLs
// filled, gateUrls and trackUrl stay those of the options.
ServerOverrides EngineDownloadHost::GetServerOverrides() const {
  ServerOverrides servers = controller_.options().servers;
  const GateConfig& gate = controller_.gate();
  if (!gate.GateURLs.empty()) servers.gateUrls = gate.GateURLs;
  if (!gate.DlcURLs.empty()) servers.dlcUrls = gate.DlcURLs;
  if (!gate.TrackURL.empty()) servers.trackUrl = gate.TrackURL;
  return servers;
}

SpeedLimit EngineDownloadHost::GetSpeedLimit(SpeedProfile profile) const {
  // One copy serves both fields, so the switch and the speed belong to the same settings.
  const LauncherSettings settings = controller_.settings();
  if (profile == SpeedProfile::kGame) return {settings.downloadLimit, settings.downloadSpeed};
  return {settings.predlcLimit, settings.predlcSpeed};
}

bool EngineDownloadHost::UseWebExtraParam() const { return controller_.flow().useWebExtraParam; }

DownloadLog EngineDownloadHost::GetDownloadLog() const { return controller_.installLog().Get(&InstallLog::download); }

void EngineDownloadHost::SetDownloadLog(const DownloadLog& log) {
  // The download log is replaced as a whole; to change one field, a caller gets it, edits it and
  // sets it again.
  controller_.installLog().Set(&InstallLog::download, log);
}

void EngineDownloadHost::OnDownloadBytes(int64_t total_bytes, int64_t done_bytes) {
  controller_.PostToMainWindow(LauncherWindowMessage::DownloadBytes, total_bytes, done_bytes);
}

void EngineDownloadHost::OnDownloadSpeed(int seconds_left, int64_t bytes_per_second) {
  controller_.PostToMainWindow(LauncherWindowMessage::DownloadSpeed, seconds_left, bytes_per_second);
}

void EngineDownloadHost::OnDownloadPaused(bool paused) {
  // The flag travels in the second parameter, as 0 or 1; the first is unused.
  controller_.PostToMainWindow(LauncherWindowMessage::DownloadPaused, 0, paused);
}

void EngineDownloadHost::ReportDownloadStep(const std::string& step, const std::string& speed,
                                            const std::string& size) {
  controller_.ReportLauncherStep("", speed, size, "", step, /*send_now=*/true);
}

void EngineDownloadHost::ReportDownloadAction(const std::string& action_id, const std::string& event_name,
                                              const std::string& speed, const std::string& size,
                                              const std::string& seconds) {
  // One action gives two reports with the same figures, the first under action_id and the second
  // under event_name.
  controller_.ReportLauncherDetail(action_id, speed, size, seconds);
  controller_.ReportActivity(event_name, speed, size, seconds);
}
