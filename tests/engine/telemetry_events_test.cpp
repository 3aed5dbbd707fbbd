// Tests the members of the telemetry events and the attribution query.
#include "engine/telemetry_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/path_util.h"
#include "base/string_util.h"
#include "services/files/json.h"
#include "services/system/machine_info.h"

namespace {

using Members = std::map<std::string, std::string>;
using testing::HasSubstr;
using testing::Not;

TelemetryContext MakeContext() {
  return {.status = {.localGameVersion = "1_0_0", .remoteGameVersion = "2_0_0"},
          .settings = {.gamePath = L"D:\\游戏", .language = "zh_CN"},
          .installPackageType = "mini",
          .gid = "g 1&x=é\n",
          .publicIp = "203.0.113.7",
          .fetchingGameVersion = "3_0_0",
          .uiLanguage = "ja",
          .speeds = {1 << 19, 3 << 20, "slow.bin"},
          .freeBytes = uint64_t{5} << 29};
}

// Checks and removes what all events share.
Members OwnMembers(const std::string& body) {
  EXPECT_THAT(body, Not(HasSubstr("\n")));
  const Json::Value event = ParseJson(body).value();
  Members members;
  for (const std::string& name : event.getMemberNames()) members[name] = JsonString(event[name]).value();
  EXPECT_EQ(members["game_id"], "10043");
  EXPECT_EQ(members["install_package_type"], "mini");
  EXPECT_THAT(members["event_time"], testing::MatchesRegex(members["event_date"] + " ..:..:.."));
  for (const char* name : {"game_id", "install_package_type", "event_date", "event_time"}) members.erase(name);
  return members;
}

TEST(TelemetryEvents, UiClick) {
  EXPECT_EQ(OwnMembers(BuildUiClickEvent(MakeContext(), "Click_Button", "Install")),
            (Members{{"log_type", "pnrolepcstarteruiclick"},
                     {"pc_id", GetMachineId()},
                     {"uitype", "Click_Button"},
                     {"action", "install"}}));
}

TEST(TelemetryEvents, LauncherDetailCarriesFiguresOnlyForSomeActions) {
  Members expected = {{"log_type", "pnrolepclauncherdetail"},
                      {"idfa", GetMachineGuid()},
                      {"machine_guid", GetMachineGuid()},
                      {"channel", "g 1&x=é\n"},
                      {"game_version", "1_0_0"},
                      {"download_game_version", "2_0_0"},
                      {"language", "zh_CN"},
                      {"cpu", GetCpuName()},
                      {"system_type", "win"},
                      {"system_ver", GetOsVersionString()},
                      {"action_id", "16"},
                      {"pkg", "com.peloringames.qvn.pc.cn"},
                      {"ip", "203.0.113.7"}};
  if (std::string country; GetUserCountryCode(country)) expected["country"] = country;
  EXPECT_EQ(OwnMembers(BuildLauncherDetailEvent(MakeContext(), "16", "s", "z", "t")), expected);

  expected.insert({{"speed", "s"},
                   {"size", "z"},
                   {"download_time", "t"},
                   {"lowest_speed", "0.500"},
                   {"highest_speed", "3.000"},
                   {"lowest_speed_location", "slow.bin"}});
  for (const char* action : {"15", "17", "22"}) {
    expected["action_id"] = action;
    EXPECT_EQ(OwnMembers(BuildLauncherDetailEvent(MakeContext(), action, "s", "z", "t")), expected);
  }
}

TEST(TelemetryEvents, LauncherStep) {
  const std::string body = BuildLauncherStepEvent(MakeContext(), "rungame", "s", "z", "Exception", "Pause");
  EXPECT_THAT(body, HasSubstr("游戏"));
  EXPECT_EQ(OwnMembers(body), (Members{{"log_type", "pnrolepclauncher"},
                                       {"machine_guid", GetMachineGuid()},
                                       {"pc_id", GetMachineId()},
                                       {"action_type", "exception"},
                                       {"step", "pause"},
                                       {"language", "zh_CN"},
                                       {"install_game_path", "D:\\游戏"},
                                       {"install_launcher_path", base::WideToUtf8(base::GetCurrentModuleDirectory())},
                                       {"speed", "s"},
                                       {"limit_speed", "4096"},
                                       {"size", "z"},
                                       {"ip", "203.0.113.7"},
                                       {"system_language", "ja"},
                                       {"system", GetOsProductName()},
                                       {"lowest_speed", "0.500"},
                                       {"highest_speed", "3.000"},
                                       {"lowest_speed_location", "slow.bin"},
                                       {"game_version", "1_0_0"},
                                       {"download_game_version", "3_0_0"},
                                       {"left_capacity", "2.500"},
                                       {"print_info", "rungame"}}));
}

TEST(TelemetryEvents, PreInstallStepSaysWhetherTheUserPlaysMeanwhile) {
  const struct {
    const char *target, *printInfo;
    bool gameRunning;
    const char *plays, *sentInfo;
  } kCases[] = {{"", "rungame", true, "-1", ""},
                {"1_0_0", "x", true, "-1", "x"},
                {"2_0_0", "rungame", false, "1", ""},
                {"2_0_0", "x", true, "1", "x"},
                {"2_0_0", "", false, "0", ""}};
  for (const auto& expected : kCases) {
    TelemetryContext context = MakeContext();
    context.status.preDownloadTarget = expected.target;
    context.gameRunning = expected.gameRunning;
    Members event = OwnMembers(BuildLauncherStepEvent(context, expected.printInfo, "", "", "", "PRE_INSTALL"));
    EXPECT_EQ(event["if_install_play"], expected.plays) << expected.target << expected.printInfo;
    EXPECT_EQ(event["print_info"], expected.sentInfo);
  }
}

TEST(TelemetryEvents, SettingsLeaveOutUnchangedSwitches) {
  Members expected = {
      {"log_type", "pnrolepcstartersetting"}, {"pc_id", GetMachineId()},      {"language", "zh_CN"},
      {"machine_guid", GetMachineGuid()},     {"install_speed_limit", "100"}, {"pre_install_speed_limit", "0"}};
  EXPECT_EQ(OwnMembers(BuildSettingsEvent(MakeContext(), "", "", 100, 0)), expected);
  expected.insert({{"if_autostart", "0"}, {"close_set", "2"}});
  EXPECT_EQ(OwnMembers(BuildSettingsEvent(MakeContext(), "0", "2", 100, 0)), expected);
}

TEST(TelemetryEvents, ActivityQueryKeepsItsOrderAndEncodesValues) {
  const std::string query = BuildActivityQuery(MakeContext(), "download_game_finish", "1.5", "2", "3");
  EXPECT_THAT(
      query, testing::MatchesRegex(
                 "activity_kind=pc_starter&install_package_type=mini&uuid=" + GetMachineGuid() +
                 "&gid=g%201%26x%3D%C3%A9%0A&app_version=1_0_0&app_id=com.peloringames.qvn.pc.cn"
                 "&app_name=com.peloringames.qvn.pc.cn&package_name=com.peloringames.qvn.pc.cn&created_at=\\d+&store=pc"
                 "&game_id=_QVN_GAME_CN&ip_address=203.0.113.7&language=zh_CN&os_version=" +
                 GetOsVersionString() +
                 "&event_name=download_game_finish&event_value1=1.5&event_value2=2&event_value3=3&cpu_type=\\S*"));
  EXPECT_THAT(BuildActivityQuery(MakeContext(), "click_launch_play_game", "1", "2", "3"),
              Not(HasSubstr("event_value")));
}

}  // namespace
