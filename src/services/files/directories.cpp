// Listing, creating and removing folders, and the space on their drive.
#include "services/files/directories.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/path_util.h"
#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

namespace {

struct FolderEntry {
  std::wstring name;
  DWORD attributes;

  bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
};

// Everything in the folder but "." and "..".
std::optional<std::vector<FolderEntry>> ListEntries(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const base::ScopedFindHandle search(::FindFirstFileW(NativePath(JoinPath(folder, L"*")).c_str(), &found));
  if (!search) return std::nullopt;
  std::vector<FolderEntry> entries;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") entries.push_back({std::wstring(name), found.dwFileAttributes});
  } while (::FindNextFileW(search.get(), &found));
  return entries;
}

void RemoveFolder(const std::wstring& folder, DWORD attributes) {
  // What lies behind a junction or link belongs to somebody else.
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    for (const FolderEntry& entry : ListEntries(folder).value_or(std::vector<FolderEntry>())) {
      if (entry.IsFolder()) {
        RemoveFolder(JoinPath(folder, entry.name), entry.attributes);
      } else {
        RemoveFile(JoinPath(folder, entry.name));
      }
    }
  }
  const NativePath path(folder);
  if (attributes & FILE_ATTRIBUTE_READONLY) ClearReadOnly(path);
  ::RemoveDirectoryW(path.c_str());
}

}  // namespace

int ListFilesRecursiveA(const std::string& folder, std::list<std::string>& files,
                        const std::list<std::string>& skip_names) {
  const auto entries = ListEntries(base::Utf8ToWide(folder));
  if (!entries) return -1;
  std::vector<std::string> subfolders;
  for (const FolderEntry& entry : *entries) {
    const std::string name = base::WideToUtf8(entry.name);
    if (!entry.IsFolder()) {
      files.push_back(JoinPath(folder, name));
    } else if (std::ranges::find(skip_names, name) == skip_names.end()) {
      subfolders.push_back(JoinPath(folder, name));
    }
  }
  for (const std::string& subfolder : subfolders) ListFilesRecursiveA(subfolder, files, skip_names);
  return static_cast<int>(files.size());
}

int ListSubdirsA(const std::string& folder, std::list<std::string>& names) {
  names.clear();
  const auto entries = ListEntries(base::Utf8ToWide(folder));
  if (!entries) return -1;
  for (const FolderEntry& entry : *entries) {
    if (entry.IsFolder()) names.push_back(base::WideToUtf8(entry.name));
  }
  return static_cast<int>(names.size());
}

bool MakeDirsA(const std::string& path) { return MakeDirsW(base::Utf8ToWide(path)); }

bool MakeDirsW(const std::wstring& path) {
  if (path.empty()) return false;
  base::CreateDirectoryRecursively(NativePath(path).str());
  return true;
}

void MakeParentDirs(const NativePath& file) {
  std::wstring folder;
  if (base::GetDirectoryPart(file.str(), folder)) MakeDirsW(folder);
}

void RemoveTreeA(const std::string& folder) {
  // This also keeps an empty path from standing for the root of the current drive.
  if (!IsDirectoryA(folder)) return;
  const std::wstring path = NormalizeDirW(MakeAbsolutePath(base::Utf8ToWide(folder)), false);
  const DWORD attributes = ::GetFileAttributesW(NativePath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) RemoveFolder(path, attributes);
}

bool IsDirectoryA(const std::string& path) { return IsDirectoryW(base::Utf8ToWide(path)); }

bool IsDirectoryW(const std::wstring& path) { return base::IsDirectory(NativePath(path).str()); }

bool GetDiskSpaceA(const std::string& path, uint64_t& total, uint64_t& available) {
  return GetDiskSpaceW(base::Utf8ToWide(path), total, available);
}

bool GetDiskSpaceW(const std::wstring& path, uint64_t& total, uint64_t& available) {
  const std::wstring drive = GetPathDrive(path);
  ULARGE_INTEGER available_bytes, total_bytes;
  if (drive.empty() || !::GetDiskFreeSpaceExW((drive + L":\\").c_str(), &available_bytes, &total_bytes, nullptr)) {
    return false;
  }
  total = total_bytes.QuadPart;
  available = available_bytes.QuadPart;
  return true;
}
