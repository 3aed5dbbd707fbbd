// The whole engine on its real threads, between the local publisher and the stand-in game.
#include "scenario.h"

#include <algorithm>
#include <list>
#include <set>

#include "services/download/resume_file.h"
#include "services/files/directories.h"
#include "services/files/json.h"
#include "support/wait.h"

namespace test {
// Starting the game takes seconds, and a retry would go on to do so.
Scenario::Scenario() { WriteFile(engine_.LauncherPath("save/setting.json"), R"({"DisableAutoEnterGame":true})"); }

void Scenario::Preinstall(const Release& release) { WriteFileSet(engine_.GamePath(), InstalledFiles(release)); }

void Scenario::StartLauncher() {
  engine_.Start();
  EXPECT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
}

void Scenario::RestartLauncher() {
  engine_.Stop();
  frontEnd().ClearMessages();
  StartLauncher();
}

StateId Scenario::UpdateGame(bool launch) {
  controller().RestartGameFlow(launch, /*honour_disable=*/false);
  return engine_.WaitForRest();
}

StateId Scenario::Retry(const MsgBoxRequest& box) {
  frontEnd().Answer(box, kAnswerYes);
  return engine_.WaitForRest();
}

void Scenario::ExpectInstalled(const Release& release) {
  EXPECT_TRUE(SameFiles(FilesExcept(engine_.GamePath(), {"save/"}), InstalledFiles(release)));
  EXPECT_TRUE(SameFiles(FilesExcept(engine_.LauncherPath("update"), {"predownload/"}), {}));
  EXPECT_EQ(controller().Snapshot().localGameVersion, release.version);
}

void Scenario::ExpectUnharmed(const Release& release) {
  EXPECT_TRUE(SameFiles(FilesExcept(engine_.GamePath(), {"save/", "tmp_"}), InstalledFiles(release)));
}

MsgBoxRequest Scenario::NextBox() {
  const std::optional<MsgBoxRequest> box = frontEnd().TakeBox();
  EXPECT_TRUE(box) << "no message box appeared";
  return box.value_or(MsgBoxRequest());
}

bool Scenario::WaitForMessage(const WindowMessage& message) {
  return WaitUntil([&] { return frontEnd().Received(message); });
}

bool Scenario::WaitForPanel(PreDlcPanelId panel, LPARAM argument) {
  return WaitForMessage({LauncherWindowMessage::PreDlcPanel, static_cast<WPARAM>(panel), argument});
}

bool Scenario::WaitForResumableBytes(const std::string& path) {
  return WaitUntil([&] {
    std::optional<Json::Value> resume;
    std::list<std::string> files;
    EngineHarness::RunOnWorker([&] {
      resume = ReadJsonFile(ResumeFilePath(path));
      ListFilesRecursiveA(engine_.LauncherPath("update"), files, {});
    });
    const auto is_resume_file = [](const std::string& file) { return file.ends_with(ResumeFilePath("")); };
    return resume && (*resume)["infoList"][0]["begin"].asInt() > 0 && std::ranges::count_if(files, is_resume_file) == 1;
  });
}

std::vector<std::string> Scenario::Fetched(const std::string& folder) {
  std::set<std::string> paths;
  for (const Request& request : publisher_.Requests(folder)) {
    // Only the transfers of files go without a user agent.
    if (request.Header("user-agent").empty()) paths.insert(request.path.substr(folder.size()));
  }
  return {paths.begin(), paths.end()};
}

std::vector<std::string> Scenario::FetchesFromV1ToV2(const std::string& patch_extension) {
  std::vector<std::string> fetches = {"ZEPH_Data/new/level2"};
  for (const std::string path : {"ZEPH.exe", kFileAliases[1].name, "ZEPH_Data/level0"}) {
    fetches.push_back(patch_extension.empty() ? path : "patchs/" + GameV1().version + "/" + path + patch_extension);
  }
  std::ranges::sort(fetches);
  return fetches;
}

DirectoryOptions LastServerRefuses(int patch_option, bool lagging) {
  DirectoryOptions options{.patchOption = patch_option, .lastContentServers = {DeadServerUrl()}};
  if (lagging) options.firstContentServers = {"lagging/"};
  return options;
}

}  // namespace test
