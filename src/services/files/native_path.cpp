// A path in the form that the wide Win32 file functions take.
#include "services/files/native_path.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "base/string_util.h"
#include "services/files/paths.h"

namespace {

// Below MAX_PATH by enough for the 8.3 name that CreateDirectoryW reserves, or for a suffix added later.
constexpr size_t kLongestClassicPath = MAX_PATH - 20;

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\";

}  // namespace

NativePath::NativePath(std::wstring path) : path_(std::move(path)) {
  std::ranges::replace(path_, L'/', L'\\');
  if (path_.starts_with(kExtendedPrefix)) return;
  const std::wstring absolute = MakeAbsolutePath(path_);
  if (absolute.size() <= kLongestClassicPath) return;
  path_ = kExtendedPrefix;
  path_ += absolute.starts_with(kNetworkPrefix) ? L"UNC\\" + absolute.substr(kNetworkPrefix.size()) : absolute;
}

NativePath::NativePath(const std::string& utf8_path) : NativePath(base::Utf8ToWide(utf8_path)) {}
