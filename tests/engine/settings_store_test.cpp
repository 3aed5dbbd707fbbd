// Tests the files of the folder "save", the language tables and the start with Windows.
#include "engine/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/path_util.h"
#include "engine/automatic_start.h"
#include "services/files/json.h"
#include "services/files/paths.h"
#include "services/system/registry.h"
#include "support/temp_dir.h"

namespace {

using testing::ElementsAre;

// Runs the settings store on real files in a temporary folder that is also the working directory,
// because the store finds its files through relative paths such as "save/EnvConfig.json". A test
// writes files, calls Load and compares the copies that the store hands out; saving is checked by
// loading a second store from the same folder. The tests at the end need no folder: they cover the
// language codes and the registry value for the start with Windows.
class SettingsStoreTest : public testing::Test {
 protected:
  test::TempDir dir_;
  test::ScopedWorkingDirectory workingDirectory_{dir_.Path()};
  SettingsStore store_;
};

TEST_F(SettingsStoreTest, AFirstStartWritesTheFilesAndAdoptsTheGameBesideTheLauncher) {
  // Load answers true when it finds no usable EnvConfig.json: here, where the file is missing, and
  // below, where it is not JSON. With the file that this first call wrote, a second store gets
  // false.
  EXPECT_TRUE(store_.Load());

  // The stand-in game lies beside this program.
  const LauncherSettings settings = store_.settings().Copy();
  // The stored path has no backslash at its end, while the module's directory has one.
  EXPECT_EQ(settings.gamePath + L"\\", base::GetCurrentModuleDirectory());
  EXPECT_EQ(settings.language, "zh_CN");
  const Json::Value saved = ReadJsonFile("save/EnvConfig.json").value();
  // JsonCpp returns member names sorted, so the list is alphabetical. The language code is not
  // saved, only its number.
  EXPECT_THAT(saved.getMemberNames(),
              ElementsAre("autoUpdate", "automaticStart", "closeToHide", "downloadLimit", "downloadSpeed", "gamePath",
                          "languageType", "predlcLimit", "predlcSpeed"));
  EXPECT_EQ(saved["languageType"].asInt(), LanguageTypeForLocale(::GetUserDefaultLCID()));
  EXPECT_TRUE(ReadJsonFile("save/Log.json").value()["firstInstall"].asBool());

  EXPECT_FALSE(SettingsStore().Load());
  test::WriteFile(dir_.Path("save/EnvConfig.json"), "not json");
  EXPECT_TRUE(SettingsStore().Load());
}

TEST_F(SettingsStoreTest, KeysOfTheWrongTypeKeepTheirDefaults) {
  // Each key is judged by itself: autoUpdate has the right type and is taken, though its
  // neighbours are not. 4294967296 is 2^32, one more than 32 bits can hold, so predlcSpeed keeps
  // its default too.
  test::WriteFile(dir_.Path("save/EnvConfig.json"), R"({"languageType": 2, "gamePath": 5, "downloadSpeed": "9",
      "predlcSpeed": 4294967296, "closeToHide": 1, "autoUpdate": false})");
  // A negative size counts as unusable and leaves 0, while the valid time beside it is kept.
  test::WriteFile(dir_.Path("save/Log.json"), R"({"firstInstall": "no", "downloadSize": -4, "downloadTime": 8})");
  test::WriteFile(dir_.Path("save/setting.json"), R"({"GateKey": {}, "UpdateInterval": "x", "GateURLs": null})");

  // The file is valid JSON, so wrong types inside it do not make this a first start.
  EXPECT_FALSE(store_.Load());

  EXPECT_EQ(store_.settings().Copy(),
            (LauncherSettings{
                .languageType = 1, .gamePath = GetDefaultInstallDirW(), .autoUpdate = false, .language = "zh_CN"}));
  const InstallLog log = store_.installLog().Copy();
  EXPECT_TRUE(log.firstInstall);
  EXPECT_EQ(log.download.downloadSize, 0);
  EXPECT_EQ(log.download.downloadTime, 8);
  EXPECT_EQ(store_.gate().GateKey, "");
  EXPECT_EQ(store_.gate().UpdateInterval, 0);
  EXPECT_THAT(store_.gate().GateURLs, ElementsAre());
}

TEST_F(SettingsStoreTest, WhatIsSavedComesBack) {
  store_.Load();
  // The values are given in the order of the struct's members, so a new member in between would
  // shift them. The Chinese letters and the blank check that the path survives being written and
  // read.
  const LauncherSettings edited = {1, L"D:\\游戏 folder", true, false, true, 100, true, 200, true, "zh_CN"};
  store_.settings().Update([&](LauncherSettings& settings) { settings = edited; });
  // 5 << 32 is 21474836480, which would be cut off if the size passed through 32 bits on its way.
  store_.installLog().Update([](InstallLog& log) { log = {false, {int64_t{5} << 32, 6, 7}, "1_2_3"}; });
  // Settings and download log are saved by separate calls, and both must run before the second
  // store loads.
  store_.SaveSettings();
  store_.SaveDownloadLog();

  SettingsStore next_run;
  next_run.Load();
  EXPECT_EQ(next_run.settings().Copy(), edited);
  const InstallLog log = next_run.installLog().Copy();
  EXPECT_EQ(std::tuple(log.firstInstall, log.download.downloadSize, log.download.downloadSpeed,
                       log.download.downloadTime, log.downloadVersion),
            std::tuple(false, int64_t{5} << 32, 6, 7, "1_2_3"));
}

TEST_F(SettingsStoreTest, ReadsWhatAnInstallerLeft) {
  test::WriteFile(dir_.Path("save/EnvConfig.json"), R"({"gamePath": "game"})");
  test::WriteFile(dir_.Path("save/extra_config.txt"), R"({"install_package_type": "mini"})");
  // The launcher has no gid.txt of its own yet, so the one in the game's folder is read, with its
  // line end kept.
  test::WriteFile(dir_.Path("game/save/gid.txt"), "moved\r\n");
  // A single string counts as a list of one, the order of a list is kept, and the number 1 is
  // accepted for a flag here.
  test::WriteFile(dir_.Path("save/setting.json"), R"({"GateKey": "key", "GateURLs": "one", "DlcURLs": ["b", "a"],
      "QaGate": true, "DisableAutoEnterGame": 1, "ActivityURL": "news", "TrackURL": "track",
      "RefreshInterval": 5, "UpdateInterval": 30})");

  store_.Load();

  EXPECT_EQ(store_.installPackageType(), "mini");
  const GateConfig& gate = store_.gate();
  EXPECT_EQ(std::tuple(gate.GateKey, gate.QaGate, gate.DisableAutoEnterGame, gate.ActivityURL, gate.TrackURL,
                       gate.RefreshInterval, gate.UpdateInterval),
            std::tuple("key", true, true, "news", "track", 5, 30));
  EXPECT_THAT(gate.GateURLs, ElementsAre("one"));
  EXPECT_THAT(gate.DlcURLs, ElementsAre("b", "a"));
  EXPECT_EQ(store_.gid(), "moved\r\n");

  // Once the launcher has its own file, it wins over the game's, and LoadGid picks it up without a
  // full Load.
  test::WriteFile(dir_.Path("save/gid.txt"), "own");
  store_.LoadGid();
  EXPECT_EQ(store_.gid(), "own");
}

TEST(Languages, LocalesMapToCodes) {
  // A Windows locale id keeps the language in its low ten bits: 20490 is 20 * 1024 + 10, and 10 is
  // Spanish. 1025 is Arabic, which falls back to English.
  const std::pair<uint32_t, const char*> kCases[] = {{2052, "zh_CN"}, {4100, "zh_TW"}, {20490, "es"}, {2070, "pt_BR"},
                                                     {2110, "ms"},    {1025, "en"},    {1033, "en"}};
  for (const auto& [locale, code] : kCases) EXPECT_EQ(LanguageCode(LanguageTypeForLocale(locale)), code) << locale;
  // Numbers that stand for no language, above or below the range, give English too.
  EXPECT_EQ(LanguageCode(18), "en");
  EXPECT_EQ(LanguageCode(-1), "en");
}

TEST(AutomaticStart, QuotesAPathWithABlank) {
  // Joins the values of both registry views, so the test need not know which one was written. A
  // value present in both would show up doubled and fail the comparison.
  const auto run_value = [] {
    return RegReadStringHKLM(L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "QVNLauncher") +
           RegReadStringHKLM(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "QVNLauncher");
  };
  EXPECT_TRUE(SetAutomaticStart(true, L"C:\\Games\\launcher.exe"));
  EXPECT_EQ(run_value(), "C:\\Games\\launcher.exe");
  // Without quotes, Windows could take the blank as the end of the program's name and try
  // "C:\\Program".
  EXPECT_TRUE(SetAutomaticStart(true, L"C:\\Program Files\\launcher.exe"));
  EXPECT_EQ(run_value(), "\"C:\\Program Files\\launcher.exe\"");
  // Switching off answers false and removes the value, so the test leaves no entry behind.
  EXPECT_FALSE(SetAutomaticStart(false, L"C:\\Program Files\\launcher.exe"));
  EXPECT_EQ(run_value(), "");
}

}  // namespace
