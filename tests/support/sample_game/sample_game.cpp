// Releases of a small game, and ways to compare a folder with them.
#include "support/sample_game/sample_game.h"

#include "engine/game_process.h"
#include "engine/version_map.h"
#include "support/game/game_driver.h"
#include "support/temp_dir.h"

namespace test {
namespace {

constexpr const char* kAliasedFile = kFileAliases[1].name;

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

FileSet InstalledFiles(const Release& release) {
  FileSet files = release.files;
  for (const FileAlias& file : kFileAliases) {
    if (files.contains(file.name)) files[file.alias] = files[file.name];
  }
  files[kGameMapFile] = MakeVersionMap(release.version, release.files, release.mapForm, release.digestCase);
  return files;
}

FileSet FilesExcept(const std::string& folder, std::initializer_list<std::string_view> prefixes) {
  FileSet files = ReadFileSet(folder);
  for (std::string_view prefix : prefixes) {
    std::erase_if(files, [&](const auto& file) { return file.first.starts_with(prefix); });
  }
  return files;
}

}  // namespace test
