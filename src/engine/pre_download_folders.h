// The folders below "update\predownload", one for each version that was fetched ahead of release.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> ListPreDownloadFolders();

// The path of a file in the folder of `version`.
std::string PreDownloadFilePath(const std::string& version, std::string_view name);

// Deletes the folders that the installed version has caught up with. Only the names of newer
// versions stay in `folders`; a folder that is not named like a version is not ours to delete.
void RemoveStalePreDownloads(const std::string& installed_version, std::vector<std::string>& folders);
