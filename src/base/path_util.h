// Where the program lies, and creating a folder with its parents.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The full file name of a module, or of the executable for null. Empty on failure.
std::wstring GetModuleFilePath(HMODULE module);

// The folder of the program's code with a trailing separator; ".\" when it cannot be found.
std::wstring GetCurrentModuleDirectory();

// The path up to and including its last separator. False when none follows the first character.
bool GetDirectoryPart(std::wstring_view path, std::wstring& folder);

// The components of a path, each with one backslash if a separator follows it: "a//b" gives "a\"
// and "b". The root of a UNC path, "\\server\share\", is one component, in its extended-length form too.
std::vector<std::wstring> SplitPathComponents(std::wstring_view path);

bool IsDirectory(const std::wstring& path);

// True when the folder exists afterwards. Folders that were created before a failure stay.
bool CreateDirectoryRecursively(std::wstring_view path);

}  // namespace base
