// A version of the game or the launcher, as it is handed to the local publisher.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test {

// Relative path (UTF-8, forward slashes) to content.
using FileSet = std::map<std::string, std::string>;

enum class Product { kLauncher, kGame, kPreDownload };

// Only the root form carries its version as an entry, which the game's maps need.
enum class MapForm { kRoot, kList };

// How the maps and patch lists write their digests. Common Windows tools print them in upper case.
enum class DigestCase { kLower, kUpper };

// An older version that players may have installed.
struct PatchBase {
  std::string version{};
  FileSet files{};
};

struct Release {
  std::string version{};
  FileSet files{};
  MapForm mapForm = MapForm::kRoot;
  DigestCase digestCase = DigestCase::kLower;
  // Each base gets a folder "patchs/<its version, dots as underscores>/" with a patch for every
  // file that it holds with other content, and "patch_list.txt". The launcher looks for ".patch"
  // files only when "ZEPH.exe" has one, and for ".pndiff" files otherwise.
  std::vector<PatchBase> patchBases{};
  // Empty: whichever of the two extensions the launcher will look for.
  std::string patchExtension{};
};

// Every file below `folder`.
FileSet ReadFileSet(const std::string& folder);

// The text of the version map that lists `files`.
std::string MakeVersionMap(const std::string& version, const FileSet& files, MapForm form = MapForm::kRoot,
                           DigestCase digest_case = DigestCase::kLower);

std::string VersionMapName(Product product);

// Everything that a content server holds for `release`: its files, map, patches and patch lists.
FileSet MakeServerFiles(Product product, const Release& release);

}  // namespace test
