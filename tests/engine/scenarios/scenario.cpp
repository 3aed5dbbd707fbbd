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
namespace {

constexpr const char* kAliasedFile = kFileAliases[1].name;

FileSet InstalledFiles(const Release& release) {
  FileSet files = release.files;
  for (const FileAlias& file : kFileAliases) {
    if (files.contains(file.name)) files[file.alias] = files[file.name];
  }
  files[kGameMapFile] = MakeVersionMap(release.version, release.files, release.mapForm);
  return files;
}

FileSet FilesExcept(const std::string& folder, std::initializer_list<std::string_view> prefixes) {
  FileSet files = ReadFileSet(folder);
  for (std::string_view prefix : prefixes) {
    std::erase_if(files, [&](const auto& file) { return file.first.starts_with(prefix); });
  }
  return files;
}

}  // namespace

const Release& GameV1() {
  static const Release release{"10077_1_1",
                               {{"ZEPH.exe", GameDriver::Executable("one")},
                                {kAliasedFile, RandomBytes(3000, 1)},
                                {"ZEPH_Data/level0", RandomBytes(50'000, 2)},
                                {"ZEPH_Data/level1", RandomBytes(20'000, 3)},
                                {"ZEPH_Data/音声 #1.bank", RandomBytes(1000, 4)}}};
  return release;
}

const Release& GameV2() {
  static const Release release = [] {
    Release next{"10077_1_2", GameV1().files};
    next.files["ZEPH.exe"] = GameDriver::Executable("two");
    for (const char* path : {kAliasedFile, "ZEPH_Data/level0"}) next.files[path] = Edited(next.files[path]);
    next.files["ZEPH_Data/new/level2"] = RandomBytes(30'000, 5);
    return next;
  }();
  return release;
}

const Release& GameV3() {
  static const Release release = [] {
    Release next{"10077_1_3", GameV2().files};
    next.files["ZEPH.exe"] = GameDriver::Executable("three");
    next.files["ZEPH_Data/level0"] = GameV1().files.at("ZEPH_Data/level0");
    next.files["ZEPH_Data/new/level2"] = RandomBytes(25'000, 6);
    return next;
  }();
  return release;
}

std::string Edited(std::string content, char mark) { return content.replace(content.size() / 2, 8, 8, mark); }

Release WithPatchesFrom(Release release, const Release& base) {
  release.patchBases.push_back({base.version, base.files});
  return release;
}

void WriteFileSet(const std::string& folder, const FileSet& files) {
  for (const auto& [path, content] : files) WriteFile(folder + "/" + path, content);
}

testing::AssertionResult SameFiles(const FileSet& actual, const FileSet& expected) {
  std::string differences;
  for (const auto& [path, content] : expected) {
    const auto found = actual.find(path);
    if (found == actual.end() || found->second != content) {
      differences += (found == actual.end() ? "\n  missing: " : "\n  differs: ") + path;
    }
  }
  for (const auto& [path, content] : actual) {
    if (!expected.contains(path)) differences += "\n  extra: " + path;
  }
  return differences.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << differences;
}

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

}  // namespace test
