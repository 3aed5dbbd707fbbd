// Writes the version maps that a publisher makes from a launcher folder, which is the working directory.
#include "services/files/manifest.h"

#include <algorithm>
#include <list>

#include "base/string_util.h"
#include "services/files/directories.h"
#include "services/files/file_digest.h"
#include "services/files/json.h"
#include "services/system/built_in_fonts.h"
#include "services/system/self_update.h"

namespace {

constexpr char kDefaultVersion[] = "1.0.0";

// Describes `files` and everything below `folder`.
void WriteManifest(const std::wstring& version, std::list<std::string> files, const std::string& folder,
                   const NativePath& output) {
  ListFilesRecursiveA(folder, files, {});
  Json::Value root;
  root["version"] = version.empty() ? kDefaultVersion : base::WideToUtf8(version);
  Json::Value& list = root["list"] = Json::objectValue;
  for (std::string& file : files) {
    const std::optional<FileDigest> digest = ComputeFileMd5(file);
    if (!digest) continue;
    std::ranges::replace(file, '\\', '/');
    list[file]["md5"] = digest->md5;
    list[file]["size"] = digest->size;
  }
  WriteJsonFile(output, root);
}

}  // namespace

void MakeVersionManifest(const std::wstring& version) {
  std::list<std::string> files = {kLauncherExecutableName, "resources.zip"};
  for (const BuiltInFont& font : kBuiltInFonts) files.push_back(base::WideToUtf8(font.fileName));
  WriteManifest(version, std::move(files), "cef", "launcher_version_map.txt");
}

void MakeDependenceManifest(const std::wstring& version) {
  WriteManifest(version, {}, "dependence", "dependence_version_map.txt");
}
