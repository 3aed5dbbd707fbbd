// Listing, creating and removing folders, and the space on their drive.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "services/files/native_path.h"

// Appends the path of every file below `folder` to `files`, a folder's files before those of its subfolders. Folders
// named in `skip_names` are left out at every depth. Returns the size of `files`, or -1 when `folder` cannot be listed.
int ListFilesRecursiveA(const std::string& folder, std::list<std::string>& files,
                        const std::list<std::string>& skip_names);

// Sets `names` to the bare names of the subfolders. Returns their number, or -1 when `folder` cannot be listed.
int ListSubdirsA(const std::string& folder, std::list<std::string>& names);

// Creates the folder and its missing parents. False only for an empty path: ask IsDirectory to learn whether it worked.
bool MakeDirsA(const std::string& path);
bool MakeDirsW(const std::wstring& path);

// Creates the folder that `file` is to lie in.
void MakeParentDirs(const NativePath& file);

// Removes the folder with everything in it that can be deleted. A junction or link is removed, never entered.
void RemoveTreeA(const std::string& folder);

bool IsDirectoryA(const std::string& path);
bool IsDirectoryW(const std::wstring& path);

// Size and free bytes of the drive that `path` lies on; the path itself need not exist. False, with the outputs
// untouched, when it has no drive letter.
bool GetDiskSpaceA(const std::string& path, uint64_t& total, uint64_t& available);
bool GetDiskSpaceW(const std::wstring& path, uint64_t& total, uint64_t& available);
