// Mutated inputs through the readers of what the servers send, and of the files that the launcher keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "base/string_util.h"
#include "engine/apply_list.h"
#include "engine/common_config.h"
#include "engine/server_lists.h"
#include "engine/settings_store.h"
#include "engine/states/directory_answer.h"
#include "engine/states/download_plan.h"
#include "engine/states/installation.h"
#include "engine/versions.h"
#include "mutation/mutation_rounds.h"
#include "services/download/resume_file.h"
#include "services/files/md5.h"
#include "services/files/paths.h"
#include "services/patch/patch_applier.h"
#include "support/patch_maker/patch_maker.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "windows/tray/tray_balloon_request.h"

namespace test {
namespace {

// Feeds mutated JSON, patches and message structures to the launcher's readers and checks what
// must hold of anything they accept. Names must stay inside a folder, sizes must not be negative,
// and two ways to apply one patch must agree. Most tests use Mutator::Document, which also reaches
// JSON held in strings. Readers that take a path get the input through files in a temporary
// folder, which is the working directory while a test runs.
constexpr char kRootFormMap[] = R"({"version": {"md5": "10077_5_3"}, "boot": {"md5": "0a1b", "size": 10},
    "boot.cfg": {"md5": "2c3d", "size": 70000000}, "data/测试.pak": {"md5": "0a1b", "size": 0}})";
constexpr char kListFormMap[] = R"({"version": "10077_5_3", "list": {"ZEPH.exe": {"md5": "4e5f", "size": 5},
    "a/b/c.txt": {"md5": "6a7b", "size": 2000000000}}})";

// Gives each test a folder of its own as the working directory, so that plain relative names such
// as "old" or "partial" land there. The folder is declared first because the other member needs
// its path, and for the same reason it is destroyed last.
class UpdateReadersTest : public testing::Test {
 protected:
  // Asks Windows where the name leads, not the check that let it in.
  void ExpectInsideFolder(const std::string& name) {
    // The closing backslash keeps a neighbour from passing: C:\tmp\ab is no match for C:\tmp\a\.
    const std::wstring folder = folder_.WidePath() + L"\\";
    const std::wstring path = MakeAbsolutePath(folder + base::Utf8ToWide(name));
    // The folder itself is refused too, so an empty name fails, as does one like "a/../../b".
    EXPECT_TRUE(path.starts_with(folder) && path != folder) << name;
  }

  TempDir folder_;
  ScopedWorkingDirectory workingDirectory_{folder_.Path()};
};

// zlib would refuse nearly every change to the file, so most are made to the patch inside it.
std::string MutatePatch(Mutator& mutator, std::string raw) {
  // One patch in five is damaged after packing. Of the rest, a third get arbitrary byte changes
  // and the others get new numbers in their fields.
  if (mutator.OneIn(5)) return mutator.Bytes(PackPatch(raw));
  if (mutator.OneIn(3)) return PackPatch(mutator.Bytes(raw));

  constexpr size_t kFieldSize = 8;
  constexpr size_t kFieldCount = 12;  // Those of the header and of three triples, after the magic.
  for (size_t changes = 1 + mutator.Below(3); changes > 0; --changes) {
    const int64_t number = mutator.Number();
    // The format keeps the sign in the top bit and the magnitude below it, not two's complement:
    // -1 becomes 0x8000000000000001.
    const uint64_t field = number < 0 ? uint64_t{1} << 63 | -number : number;
    // Skips the 8 bytes of magic and writes at offsets 8 to 96, so the raw patch must have at
    // least 104 bytes.
    std::memcpy(&raw[(1 + mutator.Below(kFieldCount)) * kFieldSize], &field, kFieldSize);
  }
  return PackPatch(raw);
}

// Applies each patch by streaming and in memory, and expects the same verdict and the same MD5
// from both. Neither serves as the reference, so a difference means that at least one of them is
// wrong.
TEST_F(UpdateReadersTest, PatchInBothAppliers) {
  WriteFile("old", RandomBytes(300));
  // The numbers fit together: 100 + 120 + 30 is the 250 bytes of the first block, 10 + 20 the 30
  // of the second, and both make up the 280 of the new file.
  const std::string patch =
      MakeRawPatch({{100, 10, 50}, {120, 0, -200}, {30, 20, 0}}, RandomBytes(250, 2), RandomBytes(30, 3), 280);
  const auto read = [](const std::string& input) {
    WriteFile("patch", input);
    int detail = 0;
    std::string streamed_md5, in_memory_md5;
    const bool applied = ApplyPatchStreamingA("old", "streamed", "patch", detail, &streamed_md5) == 0;
    EXPECT_EQ(ApplyPatchInMemoryA("old", "in_memory", "patch", &in_memory_md5) == 0, applied);
    EXPECT_EQ(streamed_md5, in_memory_md5);
    // Compares the reported MD5 with the file on disk, since a digest taken on the way could
    // differ from what was written.
    EXPECT_TRUE(!applied || Md5Hex(ReadFile("streamed")) == streamed_md5);
    return applied;
  };
  // The in-memory applier prints why it refuses a patch.
  testing::internal::CaptureStdout();
  RunMutationRounds({300, {patch}, &MutatePatch, read});
  // Also ends the capture. Some output must be there, or the in-memory applier has refused
  // nothing.
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

// Checks the version text even when the map as a whole is refused, since it is read by a separate
// function.
TEST_F(UpdateReadersTest, VersionMap) {
  const auto read = [this](const std::string& input) {
    const std::string version = ReadMapTextVersion(input);
    // An empty version means that none was found, and ExpectInsideFolder would fail it.
    if (!version.empty()) ExpectInsideFolder(version);
    FormatDisplayVersion(version);
    CompareVersions(version, "10077_5_2", version);

    VersionMap map;
    if (std::string error; !ParseServerMap(input, map, error)) return false;
    for (const auto& [path, entry] : map) {
      ExpectInsideFolder(path);
      EXPECT_GE(entry.size, 0);
      // Works both ways: an empty file gets no chunks, and any other file gets at least one.
      EXPECT_EQ(SplitIntoChunks(entry.size).empty(), entry.size == 0);
    }
    return true;
  };
  RunMutationRounds({2000, {kRootFormMap, kListFormMap}, &Mutator::Document, read});
}

TEST_F(UpdateReadersTest, PatchList) {
  const auto read = [this](const std::string& input) {
    const VersionMap patches = ReadPatchList(0, input);
    // Runs for an empty list as well, so the probe must have a usable name even then.
    ExpectInsideFolder(ChoosePatchProbe(patches));
    const DownloadPlan plan = PlanDownloads(StatePhase::kGame, patches, patches, "patch/", true);
    for (const PlannedFile& file : plan) ExpectInsideFolder(file.downloadName);
    // A total that overflowed could show up as a negative number.
    EXPECT_GE(DownloadSize(WithoutTwins(plan)), 0);
    return !patches.empty();
  };
  RunMutationRounds({1000, {kRootFormMap, kListFormMap}, &Mutator::Document, read});
}

TEST_F(UpdateReadersTest, ApplyListAndJournal) {
  const auto read = [](const std::string& input) {
    // ReadJournal is given no path, so the input has to be stored under the name that it looks
    // for.
    constexpr char kFile[] = "tmp_launcher_update_journal.txt";
    WriteFile(kFile, input);
    ApplyList list;
    // The journal is read only when the apply list is refused, and either reader can accept the
    // input. There is one sample for each.
    return ReadApplyList(kFile, list) || Installation(StatePhase::kLauncher).ReadJournal();
  };
  RunMutationRounds(
      {300,
       {R"({"version": "1_2_3", "fileList": ["a", "b/c"]})", R"({"touched": ["a", "b/c"], "fetchWhole": ["d"]})"},
       &Mutator::Document,
       read});
}

TEST_F(UpdateReadersTest, DirectoryAnswer) {
  // Several members are strings that hold JSON themselves, one of them inside an array, so that
  // mutation goes down into the inner documents.
  constexpr char kAnswer[] = R"({"DlcAddr": ["http://a/", "http://b/"], "CDN": "{\"version\": \"1_2_3\"}",
      "info": ["{\"CN_pc_addr\": [\"http://c/\"]}"], "Others": "{\"PatchOption\": 1, \"PreDlcCheck\": true,)"
                             R"(\"UseWebExtraParam\": false, \"TransToGame\": {\"a\": [1, 2.5]}, \"DlcAddr\": [\"d\"],)"
                             R"(\"PreDlcAddr\": \"e\", \"ActivityAddr\": \"f\", \"ForceUpdateLauncher\": \"1\"}"})";
  const auto read = [](const std::string& input) {
    std::vector<std::string> servers, pre_servers;
    std::string error;
    ParseDlcDirectory(input, servers, pre_servers, error, true);
    ParsePcAddrList(input, servers, error);
    ParseGameDirectory(input, error);
    // The earlier readers run only to show that they survive the input. Acceptance rests on the
    // launcher's own answer.
    return ParseLauncherDirectory(input).contentServers.has_value();
  };
  RunMutationRounds({1000, {kAnswer}, &Mutator::Document, read});
}

TEST_F(UpdateReadersTest, ResumeFile) {
  // The offsets fit chunks of 33554432 bytes: chunk 0 ends at 33554431, and chunk 2 begins at
  // twice the size, 67108864.
  constexpr char kResumeFile[] = R"({"md5": "0a", "infoList": [{"index": 0, "begin": 100, "end": 33554431},
      {"index": 2, "begin": 67108864, "end": 69999999}]})";
  const auto read = [](const std::string& input) {
    constexpr int32_t kFileSize = INT32_MAX;
    WriteFile("partial", "");
    WriteFile(ResumeFilePath("partial"), input);
    std::vector<ChunkRecord> chunks;
    const bool resumed = ReadResumeFile("partial", "0a", kFileSize, chunks);
    int64_t outstanding = 0;
    for (const ChunkRecord& chunk : chunks) {
      // The end is inclusive, hence the strict comparison with the file size. The records are
      // checked whether or not the reader says that it resumed.
      EXPECT_TRUE(chunk.begin >= 0 && chunk.begin <= chunk.end && chunk.end < kFileSize);
      outstanding += chunk.BytesLeft();
    }
    // Catches chunks that overlap: each may lie within the file while together they ask for more
    // than it holds.
    EXPECT_LE(outstanding, kFileSize);
    return resumed;
  };
  RunMutationRounds({300, {kResumeFile}, &Mutator::Document, read});
}

TEST_F(UpdateReadersTest, SettingsFiles) {
  // The keys of all four files. Each reader passes over those of the others.
  constexpr char kSettings[] = R"({"languageType": 1, "gamePath": "C:\\Game", "closeToHide": true, "downloadSpeed": 10,
      "predlcSpeed": 20, "firstInstall": false, "downloadSize": 5000000000, "downloadTime": 7, "downloadVersion": "1",
      "GateKey": "k", "GateURLs": ["http://a/"], "QaGate": 1, "DlcURLs": "b", "RefreshInterval": 60,
      "install_package_type": "full"})";
  const auto read = [](const std::string& input) {
    // Every file gets the same input, so each reader also meets keys that are meant for another.
    for (const std::string name : {"EnvConfig.json", "Log.json", "setting.json", "extra_config.txt"}) {
      WriteFile("save/" + name, input);
    }
    SettingsStore store;
    store.LoadDownloadLog();
    store.LoadLocalOverrides();
    store.LoadExtraConfig();
    return store.LoadSettings();
  };
  RunMutationRounds({150, {kSettings}, &Mutator::Document, read});
}

TEST_F(UpdateReadersTest, CommonConfig) {
  // The sample is the configuration from the source tree, so new keys in it are mutated without a
  // change here.
  RunMutationRounds({300,
                     {ReadFile(SOURCE_DIR "/resources/themes/default/common_config.json")},
                     &Mutator::Document,
                     [](const std::string& input) { return ParseCommonConfig(input, "zh_CN").has_value(); }});
}

TEST_F(UpdateReadersTest, TrayRequest) {
  // Texts that fill their fields, so that one change can take an end away.
  TrayBalloonRequest full{};
  for (const std::span<wchar_t> field : {std::span<wchar_t>(full.title), {full.text}, {full.soundFile}}) {
    // Leaves the last character zero, so a field of n characters holds n - 1 letters and its only
    // terminator is at the very end.
    std::ranges::fill(field.first(field.size() - 1), L'a');
  }
  // Takes the input by value because the message structure wants a pointer to data that is not
  // const.
  const auto read = [](std::string input) {
    const COPYDATASTRUCT message{0, static_cast<DWORD>(input.size()), input.data()};
    const std::optional<TrayBalloonRequest> request = ReadTrayBalloonRequest(&message);
    if (!request) return false;
    // Input shorter than the structure must have been refused, or the fields would be read from
    // beyond its end.
    EXPECT_GE(input.size(), sizeof(*request));
    EXPECT_LT(std::wcslen(request->title), std::size(request->title));
    EXPECT_LT(std::wcslen(request->text), std::size(request->text));
    EXPECT_LT(std::wcslen(request->soundFile), std::size(request->soundFile));
    return true;
  };
  RunMutationRounds({2000, {std::string(reinterpret_cast<const char*>(&full), sizeof(full))}, &Mutator::Bytes, read});
}

}  // namespace
}  // namespace test
