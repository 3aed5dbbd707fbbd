// The controller's telemetry requests: each is built and handed to the transport on the worker.
#include <utility>

#include "base/string_util.h"
#include "engine/engine_threads.h"
#include "engine/launcher_controller.h"
#include "engine/telemetry_events.h"
#include "services/download/downloader.h"
#include "services/system/machine_info.h"

TelemetryContext LauncherController::GatherTelemetryContext() {
  const LauncherSettings current = settings();
  return {
      .status = Snapshot(),
      .settings = current,
      .installPackageType = store_.installPackageType(),
      .gid = store_.gid(),
      .publicIp = flow_.publicIp,
      .fetchingGameVersion = flow_.fetchingGameVersion,
      .uiLanguage = base::WideToUtf8(frontEnd_.GetLanguage()),
      .speeds = downloader().GetSpeedExtremes(),
      .freeBytes = options_.freeSpace(current.gamePath).value_or(0),
      .gameRunning = IsGameRunning(),
  };
}

void LauncherController::PostEvent(std::function<std::string(const TelemetryContext&)> build, bool send_now) {
  PostToWorker([this, build = std::move(build), send_now] {
    downloader().Report(build(GatherTelemetryContext()), downloader().GetTrackUrl(), send_now);
  });
}

void LauncherController::ReportUiClick(const std::string& uitype, const std::string& action) {
  PostEvent([=](const auto& context) { return BuildUiClickEvent(context, uitype, action); }, /*send_now=*/false);
}

void LauncherController::ReportLauncherDetail(const std::string& action_id, const std::string& speed,
                                              const std::string& size, const std::string& download_time) {
  PostEvent(
      [=](const auto& context) { return BuildLauncherDetailEvent(context, action_id, speed, size, download_time); },
      /*send_now=*/true);
}

void LauncherController::ReportLauncherStep(const std::string& print_info, const std::string& speed,
                                            const std::string& size, const std::string& action_type,
                                            const std::string& step, bool send_now) {
  PostEvent(
      [=](const auto& context) { return BuildLauncherStepEvent(context, print_info, speed, size, action_type, step); },
      send_now);
}

void LauncherController::ReportSettings(const std::string& if_autostart, const std::string& close_set,
                                        int32_t install_speed_limit, int32_t pre_install_speed_limit) {
  PostEvent(
      [=](const auto& context) {
        return BuildSettingsEvent(context, if_autostart, close_set, install_speed_limit, pre_install_speed_limit);
      },
      /*send_now=*/false);
}

void LauncherController::ReportActivity(const std::string& event_name, const std::string& value1,
                                        const std::string& value2, const std::string& value3) {
  PostToWorker([=, this] {
    const std::string query = BuildActivityQuery(GatherTelemetryContext(), event_name, value1, value2, value3);
    downloader().Report(query, downloader().GetAttributionUrl(), /*send_now=*/true);
  });
}

void LauncherController::OnPublicIp(int code, std::string_view body) {
  flow_.publicIp = code < 0 || body.empty() ? GetFirstLocalIpv4() : base::WithoutWhiteSpace(std::string(body));
  ReportLauncherDetail("13", "0", "0", "0");
  ReportActivity("click_launch_start_open", "0", "0", "0");
}
