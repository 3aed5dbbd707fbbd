// A version of the game or the launcher, as it is handed to the local publisher.
#include "support/publisher/release.h"

#include <algorithm>
#include <cctype>
#include <list>

#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/md5.h"
#include "services/files/paths.h"
#include "support/patch_maker/patch_maker.h"

namespace test {
namespace {

// Patches by the path of the file that they rebuild.
FileSet MakePatches(const FileSet& old_files, const FileSet& new_files) {
  FileSet patches;
  for (const auto& [path, content] : new_files) {
    const auto old = old_files.find(path);
    if (old != old_files.end() && old->second != content) patches[path] = MakePatch(old->second, content);
  }
  return patches;
}

// The launcher asks for its own patches before it has probed for the game's, so those have the default extension.
std::string ChoosePatchExtension(Product product, const Release& release, const FileSet& patches) {
  if (!release.patchExtension.empty()) return release.patchExtension;
  return product == Product::kLauncher || patches.contains("ZEPH.exe") ? ".patch" : ".pndiff";
}

}  // namespace

FileSet ReadFileSet(const std::string& folder) {
  std::list<std::string> paths;
  ListFilesRecursiveA(folder, paths, {});
  const size_t prefix_size = NormalizeDirA(folder, true).size();
  FileSet files;
  for (const std::string& path : paths) {
    std::string relative = path.substr(prefix_size);
    std::ranges::replace(relative, '\\', '/');
    ReadFileToStringA(path, files[relative]);
  }
  return files;
}

std::string MakeVersionMap(const std::string& version, const FileSet& files, MapForm form, DigestCase digest_case) {
  Json::Value root(Json::objectValue);
  Json::Value& entries = form == MapForm::kList ? (root["list"] = Json::objectValue) : root;
  for (const auto& [path, content] : files) {
    std::string md5 = Md5Hex(content);
    if (digest_case == DigestCase::kUpper) {
      std::ranges::transform(md5, md5.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    entries[path]["md5"] = md5;
    entries[path]["size"] = Json::UInt64{content.size()};
  }
  (form == MapForm::kList ? root["version"] : root["version"]["md5"]) = version;
  return ToIndentedJson(root);
}

std::string VersionMapName(Product product) {
  return product == Product::kLauncher ? "launcher_version_map.txt" : "version_map.txt";
}

FileSet MakeServerFiles(Product product, const Release& release) {
  FileSet served = release.files;
  served[VersionMapName(product)] = MakeVersionMap(release.version, release.files, release.mapForm, release.digestCase);
  for (const PatchBase& base : release.patchBases) {
    std::string folder = "patchs/" + base.version + "/";
    std::ranges::replace(folder, '.', '_');
    const FileSet patches = MakePatches(base.files, release.files);
    const std::string extension = ChoosePatchExtension(product, release, patches);
    for (const auto& [path, patch] : patches) served[folder + path + extension] = patch;
    served[folder + "patch_list.txt"] = MakeVersionMap(release.version, patches, MapForm::kList, release.digestCase);
  }
  return served;
}

}  // namespace test
