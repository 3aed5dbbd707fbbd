// Where the program lies, and creating a folder with its parents.
#include "base/path_util.h"

namespace base {
namespace {

constexpr std::wstring_view kSeparators = L"\\/";
constexpr std::wstring_view kExtendedNetworkPrefix = LR"(\\?\UNC\)";

bool IsSeparator(wchar_t c) { return kSeparators.find(c) != kSeparators.npos; }

// Removes the first component, and the separators after it, from `path`.
std::wstring TakeComponent(std::wstring_view& path) {
  const size_t end = path.find_first_of(kSeparators);
  std::wstring component(path.substr(0, end));
  if (end != path.npos) component += L'\\';
  const size_t next = path.find_first_not_of(kSeparators, end);
  path.remove_prefix(next == path.npos ? path.size() : next);
  return component;
}

HMODULE GetCurrentModule() {
  MEMORY_BASIC_INFORMATION region = {};
  ::VirtualQuery(reinterpret_cast<const void*>(&GetCurrentModule), &region, sizeof(region));
  return static_cast<HMODULE>(region.AllocationBase);
}

}  // namespace

std::wstring GetModuleFilePath(HMODULE module) {
  // A result that fills the buffer has been cut short.
  for (DWORD size = MAX_PATH;; size *= 2) {
    std::wstring path(size, L'\0');
    path.resize(::GetModuleFileNameW(module, path.data(), size));
    if (path.size() < size) return path;
  }
}

std::wstring GetCurrentModuleDirectory() {
  std::wstring folder;
  return GetDirectoryPart(GetModuleFilePath(GetCurrentModule()), folder) ? folder : L".\\";
}

bool GetDirectoryPart(std::wstring_view path, std::wstring& folder) {
  const size_t separator = path.find_last_of(kSeparators);
  if (separator == path.npos || separator == 0) return false;
  folder = path.substr(0, separator + 1);
  return true;
}

std::vector<std::wstring> SplitPathComponents(std::wstring_view path) {
  std::vector<std::wstring> components;
  if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2])) {
    path.remove_prefix(2);
    std::wstring root = L"\\\\" + TakeComponent(path);
    root += TakeComponent(path);
    if (root == kExtendedNetworkPrefix) {
      root += TakeComponent(path);
      root += TakeComponent(path);
    }
    components.push_back(root);
  }
  while (!path.empty()) components.push_back(TakeComponent(path));
  return components;
}

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectoryRecursively(std::wstring_view path) {
  if (path.empty()) return false;
  if (IsDirectory(std::wstring(path))) return true;

  std::wstring prefix;
  for (const std::wstring& component : SplitPathComponents(path)) {
    prefix += component;
    if (IsDirectory(prefix) || ::CreateDirectoryW(prefix.c_str(), nullptr)) continue;
    // Someone else may have created it in the meantime.
    if (::GetLastError() != ERROR_ALREADY_EXISTS || !IsDirectory(prefix)) return false;
  }
  return true;
}

}  // namespace base
