// Servers, disks and neighbours that work against an update. The launcher either gets through or says that it has
// failed, the installed game comes to no harm, and once all is well again the update ends byte-exact.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/apply_list.h"
#include "engine/version_map.h"
#include "hung_window.h"
#include "promise.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/md5.h"
#include "small_disk.h"
#include "support/launcher_driver/launcher_fixture.h"
#include "support/patch_maker/patch_maker.h"
#include "support/paths.h"

namespace test {
namespace {

// Of the update from the first version to the second.
constexpr char kWholeFile[] = "ZEPH_Data/new/level2";
constexpr char kPatchedFile[] = "ZEPH_Data/level0";
constexpr char kPatchFolder[] = "game/patchs/10077_1_1/";
constexpr char kDirectory[] = "get/urls";
constexpr char kGameMap[] = "game/version_map.txt";
constexpr char kErrorPage[] = "<html>Please sign in</html>";
constexpr int kStreamingPatches = 2;

// The launcher finds the update by itself and starts it. These requests come before the update's own.
constexpr int kEarlierDirectoryRequests = 2;
constexpr int kEarlierMapRequests = 1;

class Hostile;

struct Condition {
  const char* name;
  // Brings the condition about, before the launcher starts.
  std::function<void(Hostile&)> arrange;
  // A piece of the error box's detail. Null: the launcher gets through, and shows no box.
  const wchar_t* error = nullptr;
  // The trouble comes when some files have been replaced already. Otherwise not one has been.
  bool strikesWhileApplying = false;
  bool launcherOnSmallDisk = false;
};

// A base of its own, since it has to act before the fixture makes its folders.
class PlaceOfLauncher : public testing::WithParamInterface<Condition> {
 protected:
  PlaceOfLauncher() {
    if (GetParam().launcherOnSmallDisk) redirection_.emplace();
  }

  std::optional<TempDirsOnSmallDisk> redirection_;
  SmallDisk smallDisk_;
};

class Hostile : public PlaceOfLauncher, public LauncherTest {
 public:
  void Suffer(const Fault& fault) { publisher_.AddFault(fault); }

  void ServeMap(const std::string& map) {
    Suffer({.match = kGameMap, .skip = kEarlierMapRequests, .status = 200, .body = map});
  }

  // The server has the file too, so only the launcher's own care keeps it from being written.
  void ServeMapWithPath(const std::string& path) {
    FileSet files = GameV2().files;
    files[path] = "planted";
    ServeMap(MakeVersionMap(GameV2().version, files));
    Suffer({.match = "planted", .status = 200, .body = files[path]});
    verify_ = [this] {
      EXPECT_TRUE(publisher_.Requests("planted").empty());
      EXPECT_FALSE(PathExists(launcher_.Path("planted.dll")));
    };
  }

  void ServeMapWithAbsolutePath() { ServeMapWithPath(launcher_.Path("planted.dll")); }

  void ServeMapWithEntry(const std::string& entry) {
    Json::Value map = *ParseJson(MakeVersionMap(GameV2().version, GameV2().files));
    map[kPatchedFile] = *ParseJson(entry);
    ServeMap(ToCompactJson(map));
  }

  // The first answer breaks off, so that the second request is for a real range.
  void AnswerResumptionWith(RangeFault fault) {
    Suffer({.match = kWholeFile, .times = 1, .cutAfter = 10'000});
    Suffer({.match = kWholeFile, .range = fault});
    verify_ = [this] { EXPECT_EQ(publisher_.Requests(kWholeFile).at(1).Header("range"), "bytes=10000-29999"); };
  }

  // A transfer is given up after four minutes, which the download engine's own tests shorten. Here the line recovers.
  void StallAFile() {
    Suffer({.match = kWholeFile, .stallAfter = 10'000});
    meanwhile_ = [this] {
      ASSERT_TRUE(WaitUntil([&] { return SizeOfFile(launcher_.Path("update/") + kWholeFile) == 10'000; }));
      // The window still answers, and the worker still takes orders.
      ASSERT_TRUE(launcher_.WaitForText(kAssetPanel, L"%"));
      launcher_.Click(kPauseButton);
      ASSERT_TRUE(launcher_.WaitForText(kGameButton, L"STRING_DLC_PAUSED"));
      ExpectUnharmed();
      publisher_.ClearFaults();
      launcher_.Click(kPauseButton);
    };
  }

  void ListADeadServerFirst() {
    publisher_.SetDirectoryOptions({.patchOption = kStreamingPatches, .firstContentServers = {DeadServerUrl()}});
  }

  void ListOnlyAnUntrustedServer() {
    const auto impostor = std::make_shared<Publisher>(PublisherOptions{.tls = true});
    impostor->Publish(Product::kGame, GameV2());
    Suffer({.match = kDirectory,
            .skip = kEarlierDirectoryRequests,
            .status = 200,
            .body = R"({"DlcAddr":")" + impostor->ContentUrl(Product::kGame) + R"("})"});
    verify_ = [impostor] { EXPECT_TRUE(impostor->Requests().empty()); };
  }

  // The list vouches for it, so it arrives intact, and it applies without complaint. It stays on the server.
  void ServeAPatchForAnotherFile() {
    const std::string other = RandomBytes(GameV1().files.at(kPatchedFile).size(), 99);
    const std::string patch = MakePatch(other, Edited(other));
    const std::string list_path = kPatchFolder + std::string("patch_list.txt");
    Json::Value list = *ParseJson(*publisher_.GetFile(list_path));
    list["list"][kPatchedFile]["md5"] = Md5Hex(patch);
    list["list"][kPatchedFile]["size"] = Json::UInt64{patch.size()};
    publisher_.SetFile(list_path, ToCompactJson(list));
    publisher_.SetFile(kPatchFolder + std::string(kPatchedFile) + ".patch", patch);
  }

  void LockAGameFile() {
    lock_ = OpenForReading(GamePath(kPatchedFile), FILE_SHARE_READ);
    ASSERT_TRUE(lock_);
  }

  // At the last moment, or the launcher's own start would take a share of the space.
  void FillTheDiskBefore(const std::string& request, uint64_t bytes_left) {
    Suffer({.match = request, .stallAfter = 0});
    meanwhile_ = [=, this] {
      ASSERT_TRUE(publisher_.WaitForRequests(request));
      ASSERT_TRUE(smallDisk_.Fill(bytes_left));
      publisher_.ClearFaults();
    };
  }

  // Its files have to be copied there, and the executable does not fit.
  void FillTheGamesOwnDisk() {
    gameFolder_ = smallDisk_.Path("game");
    WriteFileSet(gameFolder_, InstalledFiles(GameV1()));
    Json::Value settings;
    settings["gamePath"] = gameFolder_;
    WriteSettings(ToCompactJson(settings));
    FillTheDiskBefore("patch_list.txt", 40'000);
  }

  void DamageSave(const std::string& content) {
    for (const char* name : {"EnvConfig.json", "Log.json", "setting.json", "extra_config.txt", "gid.txt"}) {
      WriteFile(launcher_.Path("save/") + name, content);
    }
  }

  void DamageUpdate() {
    const std::string patch = kPatchedFile + std::string(".patch");
    const std::string& whole = GameV2().files.at(kWholeFile);
    const std::string next_version = "predownload/" + GameV2().version + "/";
    const FileSet damaged = {
        {kApplyListFile, RandomBytes(300)},
        {"cef_update.txt", R"(["../planted.dll",7,"cef/missing"])"},
        {"font_update.txt", RandomBytes(300)},
        {"tmp_resources.zip", RandomBytes(300)},
        {"ZEPH.exe", RandomBytes(300)},
        {"ZEPH.exe.patch", RandomBytes(300)},
        {patch, RandomBytes(300)},
        {patch + ".cfg", RandomBytes(300)},
        // A resume file that swears by bytes which are wrong.
        {kWholeFile, RandomBytes(20'000, 99)},
        {kWholeFile + std::string(".cfg"),
         R"({"md5":")" + Md5Hex(whole) + R"(","infoList":[{"index":0,"begin":20000,"end":29999}]})"},
        {next_version + kPreDownloadMapFile, RandomBytes(300)},
    };
    WriteFileSet(launcher_.Path("update"), damaged);
  }

  void ClaimThatAllWasApplied() {
    Json::Value list;
    list["version"] = GameV2().version;
    for (const auto& [path, content] : GameV2().files) list["fileList"].append(path);
    WriteFile(launcher_.Path("update/") + kApplyListFile, ToCompactJson(list));
  }

  void DamageThePreDownload() {
    const std::string& whole = GameV2().files.at(kWholeFile);
    WriteFile(launcher_.Path("update/predownload/" + GameV2().version + "/" + Md5Hex(whole)), Edited(whole));
  }

  // The launcher's map has the sound archive, as after a disk error. It is fetched again.
  void DamageTheArchive(const std::function<std::string(std::string)>& damage) {
    const Release launcher{"1.0.0", {{"resources.zip", ReadFile(RESOURCES_ZIP)}}};
    const std::string& archive = launcher.files.begin()->second;
    publisher_.Publish(Product::kLauncher, launcher);
    WriteFile(launcher_.Path(kLauncherMapFile), MakeVersionMap(launcher.version, launcher.files));
    WriteFile(launcher_.Path("resources.zip"), damage(archive));
    // Until it is seen that the launcher has a window, with its texts, without any help from the servers.
    Suffer({.match = kDirectory, .stallAfter = 0});
    meanwhile_ = [this] {
      ASSERT_TRUE(launcher_.WaitForText(kGameButton, L"STRING_START_GAME"));
      publisher_.ClearFaults();
    };
    verify_ = [=, this] { EXPECT_TRUE(ReadFile(launcher_.Path("resources.zip")) == archive); };
  }

  // The game asks how the pre-download is doing and hangs before the answers come, in the middle of a download.
  void HangAGameWindow() {
    const auto window = std::make_shared<HungGameWindow>();
    Suffer({.match = kWholeFile, .stallAfter = 10'000});
    meanwhile_ = [window, this] {
      constexpr UINT kQueries[] = {2526, 2528, 2530};
      ASSERT_TRUE(publisher_.WaitForRequests(kWholeFile));
      ASSERT_TRUE(launcher_.WaitForWindow(kMainWindow));
      for (const UINT query : kQueries) ::PostMessageW(launcher_.Window(), query, 0, 0);
      ASSERT_TRUE(WaitUntil([&] { return window->WasAddressed(); }));
      publisher_.ClearFaults();
    };
  }

 protected:
  std::string GamePath(const std::string& path) const { return gameFolder_ + "\\" + path; }

  void ExpectUnharmed() {
    EXPECT_EQ(game_.StartCount(), 0u);
    EXPECT_EQ(ReadFile(GamePath(kGameMapFile)), InstalledFiles(GameV1()).at(kGameMapFile));
    EXPECT_TRUE(GameFolderIsSound(gameFolder_, InstalledFiles(GameV1()), InstalledFiles(GameV2())));
    if (GetParam().strikesWhileApplying) return;
    EXPECT_TRUE(SameFiles(FilesExcept(gameFolder_, {"tmp_"}), InstalledFiles(GameV1())));
  }

  bool WaitForBoxOrGame() const {
    // Every look takes time from the launcher.
    constexpr DWORD kPause = 100;
    const auto look = [this] {
      ::Sleep(kPause);
      return launcher_.Window(kMsgBox) || game_.StartCount() > 0;
    };
    return WaitUntil(look, 2 * kWaitLimit);
  }

  void Heal() {
    publisher_.ClearFaults();
    lock_.reset();
    smallDisk_.MakeRoom();
  }

  std::string gameFolder_ = launcher_.GamePath();
  // What a condition does while the launcher runs, and what it checks in the end.
  std::function<void()> meanwhile_ = [] {};
  std::function<void()> verify_ = [] {};

 private:
  base::ScopedHandle lock_;
};

TEST_P(Hostile, HarmsNothingAndEndsByteExact) {
  publisher_.Publish(Product::kGame, WithPatchesFrom(GameV2(), GameV1()));
  publisher_.SetDirectoryOptions({.patchOption = kStreamingPatches});
  Preinstall(GameV1());
  ASSERT_NO_FATAL_FAILURE(GetParam().arrange(*this));
  ASSERT_TRUE(launcher_.Start());
  ASSERT_NO_FATAL_FAILURE(meanwhile_());

  if (GetParam().error) {
    ASSERT_TRUE(WaitForBoxOrGame());
    ExpectUnharmed();
    ASSERT_TRUE(launcher_.WaitForText(kMsgBox, GetParam().error));
    Heal();
    ASSERT_TRUE(launcher_.AnswerBox(L"STRING_ERROR_UPDATE", L"STRING_ERROR_RETRY"));
  }
  ASSERT_TRUE(WaitForBoxOrGame());
  ASSERT_FALSE(launcher_.Window(kMsgBox));
  EXPECT_TRUE(SameFiles(FilesExcept(gameFolder_, {"save/"}), InstalledFiles(GameV2())));
  EXPECT_THAT(game_.CommandLine(), testing::HasSubstr(Md5Hex(InstalledFiles(GameV2()).at(kGameMapFile))));
  verify_();
}

template <typename... Parameters, typename... Arguments>
std::function<void(Hostile&)> Do(void (Hostile::*arrange)(Parameters...), Arguments... arguments) {
  return [=](Hostile& test) { (test.*arrange)(arguments...); };
}

std::function<void(Hostile&)> Suffer(const Fault& fault) { return Do(&Hostile::Suffer, fault); }

std::string CutInHalf(std::string archive) { return archive.erase(archive.size() / 2); }

// The directory at the archive's end stays intact, so it still opens.
std::string WipeEntries(std::string archive) {
  const size_t directory = archive.find("PK\1\2");
  return archive.replace(0, directory, directory, '\0');
}

std::string WithoutEntries(std::string) { return std::string("PK\5\6").append(18, '\0'); }

const Condition kConditions[] = {
    {"DirectoryErrorPage",
     Suffer({.match = kDirectory, .skip = kEarlierDirectoryRequests, .status = 503, .body = kErrorPage}),
     L"Failed:503"},
    {"ErrorPageForTheMap", Do(&Hostile::ServeMap, kErrorPage), L"Load Failed:"},
    {"ErrorPageForAFile", Suffer({.match = kWholeFile, .status = 500, .body = kErrorPage}), L"0,500"},
    {"ErrorPageAsAFile", Suffer({.match = kWholeFile, .status = 200, .body = std::string(30'000, '<')}),
     L"check md5 error"},
    {"CutMap", Suffer({.match = kGameMap, .skip = kEarlierMapRequests, .cutAfter = 100}), L"Request Failed:"},
    {"CutFile", Suffer({.match = kWholeFile, .cutAfter = 1000}), L"18,206"},
    {"StalledFile", Do(&Hostile::StallAFile)},
    {"CorruptedFile", Suffer({.match = kWholeFile, .corrupt = true}), L"check md5 error"},
    {"CorruptedPatch", Suffer({.match = "level0.patch", .corrupt = true}), L"check md5 error"},
    {"IgnoredRange", Do(&Hostile::AnswerResumptionWith, RangeFault::kIgnore)},
    {"WrongRange", Do(&Hostile::AnswerResumptionWith, RangeFault::kWrong), L"33,206"},
    {"DeadFirstServer", Do(&Hostile::ListADeadServerFirst)},
    {"UntrustedCertificate", Do(&Hostile::ListOnlyAnUntrustedServer), L"SSL peer certificate"},
    {"MapClimbsOut", Do(&Hostile::ServeMapWithPath, "ZEPH_Data/..\\../planted.dll"), L"Load Failed:"},
    {"MapWithAbsolutePath", Do(&Hostile::ServeMapWithAbsolutePath), L"Load Failed:"},
    {"MapWithListForEntry", Do(&Hostile::ServeMapWithEntry, "[1]"), L"Load Failed:"},
    {"MapWithWrongTypes", Do(&Hostile::ServeMapWithEntry, R"({"md5":{},"size":"large"})"), L"Load Failed:"},
    {"PatchForAnotherFile", Do(&Hostile::ServeAPatchForAnotherFile), L"Apply Failed", true},
    {"LockedGameFile", Do(&Hostile::LockAGameFile), L"Apply Failed", true},
    {"DiskFullWhileDownloading", Do(&Hostile::FillTheDiskBefore, "patch_list.txt", 0), L"open:(", false, true},
    {"DiskFullInMidFile", Do(&Hostile::FillTheDiskBefore, kWholeFile, 0), L"ZEPH", false, true},
    {"GameDiskFullWhileApplying", Do(&Hostile::FillTheGamesOwnDisk), L"Apply Failed", true},
    {"NoiseInSave", Do(&Hostile::DamageSave, RandomBytes(500))},
    {"WrongTypesInSave", Do(&Hostile::DamageSave, R"({"gamePath":7,"autoUpdate":[],"downloadSize":{},"GateURLs":{}})")},
    {"NoiseInUpdate", Do(&Hostile::DamageUpdate)},
    {"LyingApplyList", Do(&Hostile::ClaimThatAllWasApplied)},
    {"DamagedPreDownload", Do(&Hostile::DamageThePreDownload), L"Apply Failed", true},
    {"TruncatedArchive", Do(&Hostile::DamageTheArchive, CutInHalf)},
    {"ArchiveWithDamagedEntries", Do(&Hostile::DamageTheArchive, WipeEntries)},
    {"ArchiveWithoutEntries", Do(&Hostile::DamageTheArchive, WithoutEntries)},
    {"HungGameWindow", Do(&Hostile::HangAGameWindow)},
};
INSTANTIATE_TEST_SUITE_P(, Hostile, testing::ValuesIn(kConditions), [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace test
