// A folder of releases: "launcher", "game" and "predownload", each with a subfolder for every version.
#include "support/publisher/release_folder.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <list>
#include <utility>

#include "base/string_util.h"
#include "services/files/directories.h"
#include "services/files/paths.h"

namespace test {
namespace {

// The game's A_B_C orders by A, C, B; the launcher's A.B.C as it reads.
std::array<int, 3> SortKey(const std::string& version) {
  int a = 0, b = 0, c = 0;
  if (std::sscanf(version.c_str(), "%d_%d_%d", &a, &b, &c) == 3) return {a, c, b};
  std::sscanf(version.c_str(), "%d.%d.%d", &a, &b, &c);
  return {a, b, c};
}

// Oldest first.
std::vector<PatchBase> ReadVersions(const std::string& folder) {
  std::list<std::string> names;
  ListSubdirsA(folder, names);
  names.sort([](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
  std::vector<PatchBase> versions;
  for (const std::string& name : names) versions.push_back({name, ReadFileSet(JoinPath(folder, name))});
  return versions;
}

// Returns the version that it published.
std::string PublishNewest(Publisher& publisher, Product product, std::vector<PatchBase> versions) {
  if (versions.empty()) {
    publisher.Withdraw(product);
    return "none";
  }
  Release release{.version = versions.back().version, .files = std::move(versions.back().files)};
  versions.pop_back();
  release.patchBases = std::move(versions);
  publisher.Publish(product, release);
  return release.version;
}

}  // namespace

std::string PublishReleaseFolder(Publisher& publisher, const std::string& folder) {
  const std::vector<PatchBase> games = ReadVersions(JoinPath(folder, "game"));
  std::vector<PatchBase> next = ReadVersions(JoinPath(folder, "predownload"));
  if (!next.empty()) next.insert(next.begin(), games.begin(), games.end());

  std::string summary = "launcher ";
  summary += PublishNewest(publisher, Product::kLauncher, ReadVersions(JoinPath(folder, "launcher")));
  summary += ", game " + PublishNewest(publisher, Product::kGame, games);
  summary += ", pre-download " + PublishNewest(publisher, Product::kPreDownload, std::move(next));
  return summary;
}

std::string FingerprintFolder(const std::string& folder) {
  std::list<std::string> paths;
  ListFilesRecursiveA(folder, paths, {});
  paths.sort();
  std::string fingerprint;
  for (const std::string& path : paths) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(NativePath(path).c_str(), GetFileExInfoStandard, &data);
    fingerprint +=
        base::StringPrintf("%s %lu %lu\n", path.c_str(), data.nFileSizeLow, data.ftLastWriteTime.dwLowDateTime);
  }
  return fingerprint;
}

}  // namespace test
