// The folders below "update\predownload", one for each version that was fetched ahead of release.
#include "engine/pre_download_folders.h"

#include <list>

#include "engine/versions.h"
#include "services/files/directories.h"
#include "services/files/paths.h"

std::vector<std::string> ListPreDownloadFolders() {
  std::list<std::string> names;
  ListSubdirsA(GetPreDownloadDirA(), names);
  return {names.begin(), names.end()};
}

std::string PreDownloadFilePath(const std::string& version, std::string_view name) {
  return JoinPath(JoinPath(GetPreDownloadDirA(), version), name);
}

void RemoveStalePreDownloads(const std::string& installed_version, std::vector<std::string>& folders) {
  std::erase_if(folders, [&](const std::string& name) {
    const VersionComparison comparison = CompareVersions(name, installed_version, "");
    if (comparison == VersionComparison::kNotNewer) RemoveTreeA(JoinPath(GetPreDownloadDirA(), name));
    return comparison != VersionComparison::kNewer;
  });
}
