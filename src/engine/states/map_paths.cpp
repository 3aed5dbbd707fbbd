// What the paths of a version map come to on a Windows disk.
#include "engine/states/map_paths.h"

#include <windows.h>

#include <map>

#include "base/string_util.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

std::string FoldPath(std::string_view path) {
  std::wstring folded;
  for (const std::wstring& name : base::SplitStringToList(base::Utf8ToWide(path), L"/\\")) {
    if (name != L".") folded += (folded.empty() ? L"" : L"/") + name;
  }
  ::CharLowerBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  return base::WideToUtf8(folded);
}

std::optional<std::string> FindClashingEntry(const VersionMap& map) {
  std::map<std::string, const VersionMap::value_type*> places;
  for (const auto& entry : map) {
    if (entry.first == kVersionEntry) continue;
    const auto place = places.emplace(FoldPath(entry.first), &entry).first;
    if (place->second->second.md5 != entry.second.md5) return entry.first;
  }
  for (const auto& [place, entry] : places) {
    const std::string as_folder = place + '/';
    const auto below = places.lower_bound(as_folder);
    if (below != places.end() && below->first.starts_with(as_folder)) return entry->first;
  }
  return std::nullopt;
}

std::optional<std::string> FindObstacle(const std::string& folder, std::string_view entry) {
  for (size_t end = 0; (end = entry.find_first_of("/\\", end + 1)) != entry.npos;) {
    const std::string parent = JoinPath(folder, entry.substr(0, end));
    if (!IsDirectoryA(parent)) return FileExists(parent) ? std::optional(parent) : std::nullopt;
  }
  const std::string path = JoinPath(folder, entry);
  return IsDirectoryA(path) ? std::optional(path) : std::nullopt;
}
