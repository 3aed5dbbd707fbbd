// Builds the bodies of the telemetry events and the attribution query.
#pragma once

#include <cstdint>
#include <string>

#include "engine/launcher_status.h"
#include "engine/settings.h"
#include "services/download/download_types.h"

// The launcher's state at the moment of an event. The builders add the machine's facts and the time.
struct TelemetryContext {
  LauncherStatus status;
  LauncherSettings settings;
  std::string installPackageType;
  std::string gid;
  std::string publicIp;
  std::string fetchingGameVersion;
  std::string uiLanguage;
  SpeedExtremes speeds;
  uint64_t freeBytes = 0;  // On the game's drive.
  bool gameRunning = false;
};

// The step, and its print info, with which a start of the game is reported.
inline constexpr char kPreInstallStep[] = "pre_install";
inline constexpr char kRunGameInfo[] = "rungame";

std::string BuildUiClickEvent(const TelemetryContext& context, const std::string& uitype, const std::string& action);

std::string BuildLauncherDetailEvent(const TelemetryContext& context, const std::string& action_id,
                                     const std::string& speed, const std::string& size,
                                     const std::string& download_time);

std::string BuildLauncherStepEvent(const TelemetryContext& context, const std::string& print_info,
                                   const std::string& speed, const std::string& size, const std::string& action_type,
                                   const std::string& step);

std::string BuildSettingsEvent(const TelemetryContext& context, const std::string& if_autostart,
                               const std::string& close_set, int32_t install_speed_limit,
                               int32_t pre_install_speed_limit);

std::string BuildActivityQuery(const TelemetryContext& context, const std::string& event_name,
                               const std::string& value1, const std::string& value2, const std::string& value3);
