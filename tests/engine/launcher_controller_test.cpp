// Tests the controller's start and end, commands, settings and reports on the real threads.
#include <atomic>

#include "base/thread_manager.h"
#include "controller_test.h"

#include "services/files/json.h"
#include "services/system/machine_info.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kConfig[] = R"({"Titles": {"en": {"title_main": "General"}},
    "Privacy": {"en": "https://example.com/privacy"}, "Service": {"en": "file:///C:/Windows/notepad.exe"}})";

TEST_F(ControllerTest, EachRunStartsFromTheFilesAlone) {
  InstallVersion("10077_5_3");
  for (int run = 0; run < 3; ++run) {
    StartAndRest();
    const LauncherStatus status = controller().Snapshot();
    EXPECT_EQ(status.displayVersion, "1.0.77.3.5");
    EXPECT_EQ(status.launcherVersion, "1.0.0");
    EXPECT_FALSE(status.firstStart || status.closeChoicePending || status.preDownloadWanted);
    EXPECT_EQ(frontEnd().GetLanguage(), L"zh_CN");
    EXPECT_EQ(controller().installLog().Copy().download.downloadTime, run);

    controller().status().Set(&LauncherStatus::preDownloadWanted, true);
    controller().installLog().Update([](InstallLog& log) { ++log.download.downloadTime; });
    engine_.Stop();
    EXPECT_EQ(controller().Snapshot().stateId, StateId::kNone);
  }
  EXPECT_FALSE(test::PathExists(engine_.LauncherPath("launcher_temp.exe")));
}

TEST_F(ControllerTest, TheMainWindowIsMarkedAndTickedUntilItCloses) {
  StartAndRest();
  const HWND window = controller().mainWindow();
  EXPECT_EQ(::GetPropW(window, L"_QVN_LAUNCHER_CN"), window);
  EXPECT_TRUE(test::WaitUntil([&] { return frontEnd().Messages(LauncherWindowMessage::UiTick).size() >= 2; }));

  engine_.RunOnUi([&] {
    controller().PostToMainWindow(LauncherWindowMessage::ShowMain, 1, -2);
    EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::ShowMain, 1, -2}));
  });
  engine_.Flush();
  EXPECT_TRUE(frontEnd().Received({LauncherWindowMessage::ShowMain, 1, -2}));

  engine_.RunOnUi([&] {
    controller().PostToMainWindow(LauncherWindowMessage::HideMain);
    controller().SetMainWindow(nullptr);
  });
  engine_.Flush();
  EXPECT_FALSE(frontEnd().Received({LauncherWindowMessage::HideMain}));
  EXPECT_EQ(::GetPropW(window, L"_QVN_LAUNCHER_CN"), nullptr);
}

TEST_F(ControllerTest, LocalOverridesReplaceServersAndForbidOnlyAutomaticStarts) {
  test::Publisher other;
  Json::Value overrides;
  overrides["GateURLs"] = other.DirectoryUrl();
  overrides["TrackURL"] = other.TrackUrl();
  overrides["DisableAutoEnterGame"] = true;
  test::WriteFile(engine_.LauncherPath("save/setting.json"), ToIndentedJson(overrides));
  StartAndRest();
  EXPECT_FALSE(other.Requests("get/urls").empty() || other.Events().empty());
  EXPECT_TRUE(publisher_.Requests("get/urls").empty() && publisher_.Events().empty());

  for (const bool honour_disable : {true, false}) {
    controller().RestartGameFlow(true, honour_disable);
    engine_.WaitForRest();
    EXPECT_EQ(controller().Snapshot().launchAfterFlow, !honour_disable);
  }
  controller().RestartLauncherCheck();
  engine_.WaitForRest();
  EXPECT_FALSE(controller().Snapshot().launchAfterFlow);
}

TEST_F(ControllerTest, TwoTogglesPauseAndResumeInTurn) {
  StartAndRest();
  controller().TogglePause();
  controller().TogglePause();
  engine_.Flush();
  constexpr auto kPaused = LauncherWindowMessage::DownloadPaused;
  EXPECT_THAT(frontEnd().Messages(kPaused),
              ElementsAre(test::WindowMessage{kPaused, 0, 1}, test::WindowMessage{kPaused, 0, 0}));
}

TEST_F(ControllerTest, ReloadOpensACopyOfTheArchiveOrTheBuiltInOne) {
  record().Set(&Record::themeFiles, {{L"common_config.json", kConfig}});
  StartAndRest();
  const auto reload = [&] {
    std::atomic<base::LauncherThreadId> continued_on = base::LauncherThreadId::kNone;
    engine_.RunOnWorker([&] { controller().flow().resourcesReload = ResourcesReload::kInstalled; });
    controller().ReloadResources([&] {
      EXPECT_EQ(controller().flow().resourcesReload, ResourcesReload::kNone);
      continued_on = base::ThreadManager::CurrentThreadId();
    });
    engine_.Flush();
    EXPECT_EQ(continued_on, base::LauncherThreadId::kWorker);
  };
  EXPECT_EQ(controller().commonConfig().titles.at("title_main"), L"General");

  test::WriteFile(engine_.LauncherPath("resources.zip"), "archive");
  record().Update([](Record& record) {
    record.themeFiles[L"common_config_CHANNEL_CN.json"] =
        R"({"Titles": {"en": {"title_main": "CN"}}, "OverwriteStrings": [{"key": "STRING_A", "value": "a"}]})";
  });
  reload();
  EXPECT_EQ(test::ReadFile(engine_.LauncherPath("update/tmp_resources.zip")), "archive");
  EXPECT_EQ(controller().commonConfig().titles.at("title_main"), L"CN");
  EXPECT_TRUE(controller().commonConfig().urlMap.empty());
  EXPECT_EQ(frontEnd().GetText(L"STRING_A"), L"a");

  // A damaged archive must not leave the launcher without a skin, nor a damaged file without titles.
  record().Set(&Record::archiveFilesFail, true);
  record().Set(&Record::themeFiles, {{L"common_config.json", "{"}});
  reload();
  EXPECT_EQ(controller().commonConfig().titles.at("title_main"), L"CN");
  EXPECT_THAT(record().Copy().openedArchives, ElementsAre(L"", L".\\update\\tmp_resources.zip", L""));
  EXPECT_EQ(record().Copy().skinReloads, 2);
  EXPECT_EQ(frontEnd().Messages(LauncherWindowMessage::ConfigReloaded).size(), 1u);
}

TEST_F(ControllerTest, OnlyAnotherLanguageReloadsTheSkin) {
  record().Set(&Record::themeFiles, {{L"common_config.json", kConfig}});
  StartAndRest();
  for (const wchar_t* code : {L"zh_CN", L"ja", L"ja"}) engine_.RunOnUi([&] { controller().SwitchLanguageTask(code); });
  engine_.Flush();
  EXPECT_EQ(frontEnd().GetLanguage(), L"ja");
  EXPECT_EQ(record().Copy().skinReloads, 1);
  EXPECT_EQ(frontEnd().Messages(LauncherWindowMessage::ConfigReloaded).size(), 1u);
}

TEST_F(ControllerTest, OnlyWebAddressesReachTheShell) {
  std::vector<std::wstring> opened;
  engine_.options().openUrl = [&](HWND, const std::wstring& url) { opened.push_back(url); };
  record().Set(&Record::themeFiles, {{L"common_config.json", kConfig}});
  StartAndRest();
  engine_.RunOnUi([&] {
    for (const char* key :
         {"Privacy", "Service", "Missing", "", "http://example.com/a", "cmd.exe", "\\\\host\\a.exe"}) {
      controller().OpenLink(key, true);
      controller().OpenLink(key, false);
    }
  });
  EXPECT_THAT(opened, ElementsAre(L"https://example.com/privacy", L"http://example.com/a"));
}

TEST_F(ControllerTest, RepairForgetsTheMapAndTheAliasesAndRestartsWithoutLaunching) {
  InstallVersion("1_0_0");
  for (const FileAlias& file : kFileAliases) test::WriteFile(engine_.GamePath(file.alias), "alias");
  test::WriteFile(engine_.GamePath("data.bin"), "data");
  StartAndRest();

  engine_.RunOnUi([&] { controller().RepairCleanup(); });

  // There is no game on the server, so the restarted flow fails before it can put anything back.
  EXPECT_EQ(engine_.WaitForRest(), StateId::kException);
  EXPECT_FALSE(controller().Snapshot().launchAfterFlow);
  EXPECT_THAT(test::ReadFileSet(engine_.GamePath()), ElementsAre(testing::Key("data.bin")));
}

TEST_F(ControllerTest, AppliedSettingsAreSavedAndReportedOnlyWhenTheyDiffer) {
  StartAndRest();
  const std::string path = engine_.LauncherPath("save/EnvConfig.json");
  const std::string before = test::ReadFile(path);
  const auto apply = [&](const LauncherSettings& edited) {
    engine_.RunOnUi([&] { controller().ApplySettings(edited); });
  };
  const auto events = [&] {
    std::vector<std::string> bodies = publisher_.Events();
    std::erase_if(bodies, [](const std::string& body) { return body.find("startersetting") == std::string::npos; });
    return bodies;
  };

  LauncherSettings edited = controller().settings();
  apply(edited);
  EXPECT_EQ(test::ReadFile(path), before);

  edited.closeToHide = edited.downloadLimit = true;
  edited.downloadSpeed = 100;
  apply(edited);
  EXPECT_EQ(ReadJsonFile(path).value()["downloadSpeed"].asInt(), 100);
  EXPECT_FALSE(controller().Snapshot().languageChanged);

  edited.languageType = 20;
  edited.automaticStart = true;
  apply(edited);
  EXPECT_EQ(controller().settings().language, "en");
  EXPECT_TRUE(controller().settings().automaticStart);
  EXPECT_TRUE(controller().Snapshot().languageChanged);

  edited.automaticStart = edited.closeToHide = false;
  apply(edited);

  ASSERT_TRUE(test::WaitUntil([&] { return events().size() >= 3; }));
  EXPECT_THAT(events(), ElementsAre(AllOf(HasSubstr(R"("close_set":"1")"), Not(HasSubstr("if_autostart")),
                                          HasSubstr(R"("install_speed_limit":"100")"),
                                          HasSubstr(R"("pre_install_speed_limit":"0")")),
                                    AllOf(HasSubstr(R"("if_autostart":"1")"), Not(HasSubstr("close_set"))),
                                    AllOf(HasSubstr(R"("if_autostart":"0")"), HasSubstr(R"("close_set":"2")"))));
}

TEST_F(ControllerTest, AllFiveReportsReachThePublisher) {
  test::WriteFile(engine_.LauncherPath("save/gid.txt"), "a b&c");
  publisher_.Publish(test::Product::kLauncher, {.version = "1.0.0"});
  StartAndRest();
  controller().ReportUiClick("click_button", "Play");
  controller().ReportLauncherStep("info", "", "", "", "step", false);
  controller().ReportSettings("", "1", 0, 0);

  ASSERT_TRUE(test::WaitUntil([&] { return publisher_.Events().size() >= 4; }));
  EXPECT_THAT(publisher_.Events(),
              ElementsAre(AllOf(HasSubstr(R"("pnrolepclauncherdetail")"), HasSubstr(R"("action_id":"13")"),
                                HasSubstr(test::Publisher::kPublicIp)),
                          HasSubstr(R"("pnrolepcstarteruiclick")"),
                          AllOf(HasSubstr(R"("pnrolepclauncher")"), HasSubstr(R"("left_capacity":"100.000")")),
                          HasSubstr(R"("pnrolepcstartersetting")")));
  EXPECT_THAT(publisher_.Attributions(),
              ElementsAre(AllOf(HasSubstr("gid=a b&c&"), HasSubstr("click_launch_start_open"))));
}

TEST_F(ControllerTest, ThePublicIpLosesItsWhitespaceAndAFailedAnswerIsNotTaken) {
  StartAndRest();
  engine_.RunOnWorker([&] {
    controller().OnPublicIp(0, " 198.51.\t100.4\r\n");
    EXPECT_EQ(controller().flow().publicIp, "198.51.100.4");
    controller().OnPublicIp(-3, "Bad Gateway");
    EXPECT_EQ(controller().flow().publicIp, GetFirstLocalIpv4());
  });
}

TEST_F(ControllerTest, PreDownloadFoldersAreJudgedByTheirMapsAndCleanedUpByVersion) {
  const auto folder = [&](const std::string& path) { return engine_.LauncherPath("update/predownload/" + path); };
  InstallVersion("10077_5_3");
  for (const std::string name : {"10077_5_3", "10077_5_2", "10077_4_9", "10078_0_0", "tmp"}) {
    test::WriteFile(folder(name + "/" + kPreDownloadMapFile), test::MakeVersionMap("10078_0_0", {{"a", "a"}}));
  }
  test::WriteFile(folder(std::string("10077_4_9/") + kTmpPreDownloadMapFile), "{}");
  StartAndRest();

  engine_.RunOnWorker([&] {
    const std::tuple<const char*, int, bool> kCases[] = {
        {"", -1, false}, {"10078_0_0", 0, false}, {"10077_4_9", 1, true}, {"10079_0_0", 1, false}};
    for (const auto& [target, completeness, partial] : kCases) {
      controller().status().Set(&LauncherStatus::preDownloadTarget, target);
      EXPECT_EQ(controller().CheckPreDownloadComplete(), completeness) << target;
      EXPECT_EQ(controller().HasPartialPreDownload(), partial) << target;
    }

    for (const auto& [installed, result] : {std::pair("", -1), {"1.0", -2}, {"10077_5_3", 2}}) {
      controller().status().Set(&LauncherStatus::localGameVersion, installed);
      EXPECT_EQ(controller().CleanupPreDownloads(), result) << installed;
    }
    EXPECT_THAT(controller().flow().preDownloadFolders, testing::UnorderedElementsAre("10077_4_9", "10078_0_0"));
  });
  for (const char* name : {"10077_5_3", "10077_5_2"}) EXPECT_FALSE(test::PathExists(folder(name))) << name;
  for (const char* name : {"10077_4_9", "10078_0_0", "tmp"}) EXPECT_TRUE(test::PathExists(folder(name))) << name;
}

}  // namespace
