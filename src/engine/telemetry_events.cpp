// Builds the bodies of the telemetry events and the attribution query.
#include "engine/telemetry_events.h"

#include <algorithm>
#include <ctime>
#include <span>
#include <string_view>

#include "base/path_util.h"
#include "base/string_util.h"
#include "engine/versions.h"
#include "services/download/url.h"
#include "services/files/json.h"
#include "services/system/machine_info.h"

namespace {

constexpr char kCollectorGameId[] = "10043";
constexpr char kAttributionGameId[] = "_QVN_GAME_CN";
constexpr char kPackageName[] = "com.peloringames.qvn.pc.cn";

// A pause, the end of the first download and the end of an update carry the download's figures.
constexpr std::string_view kActionsWithFigures[] = {"15", "17", "22"};
constexpr std::string_view kActivitiesWithFigures[] = {"click_launch_pause_game", "download_game_finish",
                                                       "update_game_finish"};

constexpr float kMiB = 1 << 20;
constexpr float kGiB = 1 << 30;

bool Contains(std::span<const std::string_view> list, std::string_view text) {
  return std::ranges::find(list, text) != list.end();
}

std::string ToLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return text;
}

std::string InUnits(uint64_t bytes, float unit) { return base::StringPrintf("%.3f", static_cast<float>(bytes) / unit); }

Json::Value NewEvent(const char* log_type, const TelemetryContext& context) {
  std::string date;
  std::string time;
  GetUtcDateTime(date, time);

  Json::Value event;
  event["log_type"] = log_type;
  event["game_id"] = kCollectorGameId;
  event["install_package_type"] = context.installPackageType;
  event["event_date"] = date;
  event["event_time"] = date + " " + time;
  return event;
}

void AddSpeedExtremes(const SpeedExtremes& speeds, Json::Value& event) {
  event["lowest_speed"] = InUnits(speeds.minSpeed, kMiB);
  event["highest_speed"] = InUnits(speeds.maxSpeed, kMiB);
  event["lowest_speed_location"] = speeds.minSpeedFile;
}

// Whether the user plays while a pre-download is on offer; "-1" when none is.
const char* PlaysDuringPreDownload(const TelemetryContext& context, bool launching) {
  const LauncherStatus& status = context.status;
  if (CompareVersions(status.preDownloadTarget, status.localGameVersion, status.remoteGameVersion) !=
      VersionComparison::kNewer) {
    return "-1";
  }
  return launching || context.gameRunning ? "1" : "0";
}

}  // namespace

std::string BuildUiClickEvent(const TelemetryContext& context, const std::string& uitype, const std::string& action) {
  Json::Value event = NewEvent("pnrolepcstarteruiclick", context);
  event["pc_id"] = GetMachineId();
  event["uitype"] = uitype;
  event["action"] = ToLowerAscii(action);
  return ToCompactJson(event);
}

std::string BuildLauncherDetailEvent(const TelemetryContext& context, const std::string& action_id,
                                     const std::string& speed, const std::string& size,
                                     const std::string& download_time) {
  Json::Value event = NewEvent("pnrolepclauncherdetail", context);
  event["idfa"] = event["machine_guid"] = GetMachineGuid();
  event["channel"] = context.gid;
  event["game_version"] = context.status.localGameVersion;
  event["download_game_version"] = context.status.remoteGameVersion;
  event["language"] = context.settings.language;
  event["cpu"] = GetCpuName();
  event["system_type"] = "win";
  event["system_ver"] = GetOsVersionString();
  event["action_id"] = action_id;
  event["pkg"] = kPackageName;
  event["ip"] = context.publicIp;
  if (std::string country; GetUserCountryCode(country)) event["country"] = country;
  if (Contains(kActionsWithFigures, action_id)) {
    event["speed"] = speed;
    event["size"] = size;
    event["download_time"] = download_time;
    AddSpeedExtremes(context.speeds, event);
  }
  return ToCompactJson(event);
}

std::string BuildLauncherStepEvent(const TelemetryContext& context, const std::string& print_info,
                                   const std::string& speed, const std::string& size, const std::string& action_type,
                                   const std::string& step) {
  Json::Value event = NewEvent("pnrolepclauncher", context);
  event["machine_guid"] = GetMachineGuid();
  event["pc_id"] = GetMachineId();
  event["action_type"] = ToLowerAscii(action_type);
  event["step"] = ToLowerAscii(step);
  event["language"] = context.settings.language;
  event["install_game_path"] = base::WideToUtf8(context.settings.gamePath);
  event["install_launcher_path"] = base::WideToUtf8(base::GetCurrentModuleDirectory());
  event["speed"] = speed;
  event["limit_speed"] = std::to_string(context.settings.downloadSpeed);
  event["size"] = size;
  event["ip"] = context.publicIp;
  event["system_language"] = context.uiLanguage;
  event["system"] = GetOsProductName();
  event["game_version"] = context.status.localGameVersion;
  event["download_game_version"] = context.fetchingGameVersion;
  event["left_capacity"] = InUnits(context.freeBytes, kGiB);
  event["print_info"] = print_info;
  AddSpeedExtremes(context.speeds, event);
  if (base::EqualsIgnoreCase(step, kPreInstallStep)) {
    const bool launching = print_info == kRunGameInfo;
    if (launching) event["print_info"] = "";
    event["if_install_play"] = PlaysDuringPreDownload(context, launching);
  }
  return ToCompactJson(event);
}

std::string BuildSettingsEvent(const TelemetryContext& context, const std::string& if_autostart,
                               const std::string& close_set, int32_t install_speed_limit,
                               int32_t pre_install_speed_limit) {
  Json::Value event = NewEvent("pnrolepcstartersetting", context);
  event["pc_id"] = GetMachineId();
  event["language"] = context.settings.language;
  event["machine_guid"] = GetMachineGuid();
  if (!if_autostart.empty()) event["if_autostart"] = if_autostart;
  if (!close_set.empty()) event["close_set"] = close_set;
  event["install_speed_limit"] = std::to_string(install_speed_limit);
  event["pre_install_speed_limit"] = std::to_string(pre_install_speed_limit);
  return ToCompactJson(event);
}

std::string BuildActivityQuery(const TelemetryContext& context, const std::string& event_name,
                               const std::string& value1, const std::string& value2, const std::string& value3) {
  std::string query = "activity_kind=pc_starter";
  const auto add = [&query](const std::string& key, std::string_view value) {
    query += "&" + key + "=" + EncodeQueryValue(value);
  };
  add("install_package_type", context.installPackageType);
  add("uuid", GetMachineGuid());
  add("gid", context.gid);
  add("app_version", context.status.localGameVersion);
  for (const char* key : {"app_id", "app_name", "package_name"}) add(key, kPackageName);
  add("created_at", std::to_string(std::time(nullptr)));
  add("store", "pc");
  add("game_id", kAttributionGameId);
  add("ip_address", context.publicIp);
  add("language", context.settings.language);
  add("os_version", GetOsVersionString());
  add("event_name", event_name);
  if (Contains(kActivitiesWithFigures, event_name)) {
    add("event_value1", value1);
    add("event_value2", value2);
    add("event_value3", value3);
  }
  add("cpu_type", GetCpuName());
  return query;
}
