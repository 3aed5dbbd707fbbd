// The decisions of the update states that need neither a server nor a running engine.
#include <gtest/gtest.h>

#include "engine/states/apply_update_state.h"
#include "engine/states/deferred_files.h"
#include "engine/states/directory_answer.h"
#include "engine/states/enter_game_state.h"
#include "engine/states/file_staging.h"
#include "engine/states/map_paths.h"
#include "engine/states/prepare_state.h"
#include "services/download/resume_file.h"
#include "services/files/json.h"
#include "support/temp_dir.h"

namespace {

TEST(DirectoryRequest, UsesTheOverridesAndDropsWhiteSpace) {
  GateConfig gate;
  EXPECT_EQ(BuildGateRequest(gate, "", "id"), "get/urls?key=WIN10CN_&udid=id");
  gate.GateKey = "my key\r\n";
  gate.QaGate = true;
  EXPECT_EQ(BuildGateRequest(gate, "1_2_3", "i\td"), "get/urls?key=mykey&udid=id&is_qa=true");
  EXPECT_EQ(BuildPreDownloadRequest("i d"), "pre_download?channel=CN&udid=id");
}

LauncherDirectory ParseOthers(const std::string& others) {
  Json::Value answer;
  answer["Others"] = others;
  return ParseLauncherDirectory(ToCompactJson(answer));
}

TEST(LauncherDirectory, TakesWellTypedMembersOnly) {
  const LauncherDirectory good = ParseOthers(
      R"({"PatchOption":2.0,"PreDlcCheck":false,"DlcAddr":"a","ActivityAddr":"news","ForceUpdateLauncher":"0"})");
  EXPECT_EQ(good.patchOption, 2);
  EXPECT_EQ(good.preDlcCheck, std::optional(false));
  EXPECT_EQ(good.contentServers, std::vector<std::string>{"a"});
  EXPECT_EQ(good.activityBaseUrl, "news");
  EXPECT_TRUE(good.forceUpdateLauncher);

  for (const LauncherDirectory& bad : {
           ParseOthers(
               R"({"PatchOption":1.5,"PreDlcCheck":1,"DlcAddr":{},"ActivityAddr":[],"ForceUpdateLauncher":""})"),
           ParseOthers(R"({"PatchOption":4294967296,"UseWebExtraParam":"true","ForceUpdateLauncher":{}})"),
           ParseOthers("[1]"),
           ParseLauncherDirectory(R"({"Others":{"DlcAddr":"a"}})"),
           ParseLauncherDirectory("7"),
       }) {
    EXPECT_FALSE(bad.patchOption || bad.preDlcCheck || bad.useWebExtraParam || bad.transToGame || bad.contentServers ||
                 bad.activityBaseUrl || bad.forceUpdateLauncher);
  }
}

TEST(Progress, IsTruncatedInSinglePrecision) {
  const int kHashing[] = {90, 72, 54, 35, 17};
  for (size_t left = 0; left < 5; ++left) EXPECT_EQ(HashProgressPercent(left, 5), kHashing[left]);
  const int kApplying[] = {100, 66, 33};
  for (size_t left = 0; left < 3; ++left) EXPECT_EQ(ApplyProgressPercent(left, 3), kApplying[left]);
}

TEST(RestingPeriods, TakeOverridesFromOneToNinetyNineMinutes) {
  constexpr uint32_t kMinute = 60'000;
  constexpr RestingPeriods kDefaults{480 * kMinute, 720 * kMinute, 31 * kMinute};
  const std::pair<int32_t, RestingPeriods> kCases[] = {
      {0, kDefaults}, {100, kDefaults}, {-5, kDefaults}, {99, {99 * kMinute, 99 * kMinute, 100 * kMinute}}};
  for (const auto& [minutes, expected] : kCases) {
    GateConfig gate;
    gate.RefreshInterval = gate.UpdateInterval = minutes;
    EXPECT_EQ(ChooseRestingPeriods(gate), expected) << minutes;
  }
}

TEST(LauncherFiles, AreClassifiedByName) {
  using enum LauncherFileKind;
  const std::pair<const char*, LauncherFileKind> kCases[] = {
      {"launcher.exe", kExecutable}, {"tools/launcher.exe", kOrdinary}, {"cef/a.ttf", kBrowserRuntime},
      {"LomaN.ttf", kFont},          {"a.ttf.bak", kOrdinary},          {"ttf", kOrdinary}};
  for (const auto& [path, kind] : kCases) EXPECT_EQ(ClassifyLauncherFile(path), kind) << path;
}

TEST(MapPaths, ClashWhenTheyWantOnePlaceForDifferentThings) {
  const struct {
    const char *first, *second;
    bool clash;
  } kCases[] = {{"d/a", "D/A", true},           {"d/a", "./d\\\\a", true}, {"Ä", "ä", true},
                {"d", "D/a/b", true},           {"d", "d.x/a", false},     {"d/a", "d/ab", false},
                {"version", "version/a", false}};
  for (const auto& [first, second, clash] : kCases) {
    const VersionMap map = {{first, {"1"}}, {second, {"2"}}, {"d.txt", {"3"}}};
    EXPECT_EQ(FindClashingEntry(map).has_value(), clash) << first << " " << second;
  }
  EXPECT_FALSE(FindClashingEntry({{"a", {"same"}}, {"A", {"same"}}}));
}

TEST(TakePreDownloadedFile, KeepsWhicheverCopyIsWorthMore) {
  // An empty resume digest means a complete file; "none" that there is no file.
  const struct {
    std::string sourceResume, targetResume;
    bool complete;
    const char* targetContent;
    bool resumable;
  } kCases[] = {
      {"", "none", true, "source", false},    {"", "md5", true, "source", false},
      {"", "other", true, "source", false},   {"", "", false, "target", false},
      {"md5", "none", false, "source", true}, {"md5", "other", false, "source", true},
      {"md5", "md5", false, "target", true},  {"none", "md5", false, "target", true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.sourceResume + " over " + row.targetResume);
    const test::TempDir folder;
    const auto make = [&](const std::string& path, const char* content, const std::string& resume) {
      if (resume != "none") test::WriteFile(path, content);
      if (resume != "none" && !resume.empty()) WriteResumeFile(path, resume, {{0, 6, 9}});
    };
    const std::string source = folder.Path("md5"), target = folder.Path("data/file");
    make(source, "source", row.sourceResume);
    make(target, "target", row.targetResume);

    EXPECT_EQ(TakePreDownloadedFile(source, target, "md5", /*keep_source=*/false), row.complete);
    EXPECT_EQ(test::ReadFile(target), row.targetContent);
    EXPECT_EQ(test::PathExists(ResumeFilePath(target)), row.resumable);
    EXPECT_EQ(ResumeFileMd5Matches(target, "md5"), row.resumable);
  }
}

}  // namespace
