// Paths as text: the launcher's fixed folders, normalising, splitting, and checks of names that a server sent.
#include "services/files/paths.h"

#include <windows.h>

#include <algorithm>

#include "base/path_util.h"
#include "base/string_util.h"

namespace {

template <typename String>
String NormalizeDir(String path, bool trailing) {
  std::ranges::replace(path, '/', '\\');
  if (trailing) {
    if (!path.ends_with('\\')) path.push_back('\\');
  } else {
    while (path.ends_with('\\')) path.pop_back();
  }
  return path;
}

template <typename String>
bool SplitPath(String path, String& folder, String& name) {
  std::ranges::replace(path, '/', '\\');
  const size_t separator = path.rfind('\\');
  if (separator == String::npos || separator == 0) return false;
  folder = path.substr(0, separator);
  name = path.substr(separator + 1);
  return true;
}

// Windows takes these for devices in every folder and with every extension.
bool IsDeviceName(std::string_view name) {
  constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  constexpr std::string_view kPorts[] = {"COM", "LPT"};
  constexpr std::string_view kPortNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"};

  std::string_view stem = name.substr(0, name.find('.'));
  while (stem.ends_with(' ')) stem.remove_suffix(1);
  const auto is_device = [stem](std::string_view device) { return base::EqualsIgnoreCase(stem, device); };
  const auto is_port = [&](std::string_view port) {
    return base::EqualsIgnoreCase(stem.substr(0, port.size()), port) &&
           std::ranges::count(kPortNumbers, stem.substr(port.size())) > 0;
  };
  return std::ranges::any_of(kDevices, is_device) || std::ranges::any_of(kPorts, is_port);
}

bool IsForbiddenInName(char character) {
  constexpr std::string_view kReserved = "\\/:*?\"<>|";
  return static_cast<unsigned char>(character) < ' ' || kReserved.find(character) != std::string_view::npos;
}

bool IsValidUtf8(std::string_view text) {
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) >
         0;
}

}  // namespace

const std::string& GetSaveDirA() {
  static const std::string folder = ".\\save";
  return folder;
}

const std::wstring& GetSaveDirW() {
  static const std::wstring folder = base::Utf8ToWide(GetSaveDirA());
  return folder;
}

const std::string& GetUpdateDirA() {
  static const std::string folder = ".\\update";
  return folder;
}

const std::wstring& GetUpdateDirW() {
  static const std::wstring folder = base::Utf8ToWide(GetUpdateDirA());
  return folder;
}

const std::wstring& GetExceptionDirW() {
  static const std::wstring folder = L".\\exception";
  return folder;
}

const std::string& GetPreDownloadDirA() {
  static const std::string folder = JoinPath(GetUpdateDirA(), "predownload");
  return folder;
}

const std::wstring& GetDefaultInstallDirW() {
  static const std::wstring folder = base::GetCurrentModuleDirectory() + kGameFolderName;
  return folder;
}

std::string NormalizeDirA(std::string path, bool trailing) { return NormalizeDir(std::move(path), trailing); }

std::wstring NormalizeDirW(std::wstring path, bool trailing) { return NormalizeDir(std::move(path), trailing); }

std::string JoinPath(std::string folder, std::string_view name) {
  return NormalizeDir(std::move(folder), true).append(name);
}

std::wstring JoinPath(std::wstring folder, std::wstring_view name) {
  return NormalizeDir(std::move(folder), true).append(name);
}

bool SplitPathA(std::string path, std::string& folder, std::string& name) {
  return SplitPath(std::move(path), folder, name);
}

bool SplitPathW(std::wstring path, std::wstring& folder, std::wstring& name) {
  return SplitPath(std::move(path), folder, name);
}

std::wstring MakeAbsolutePath(const std::wstring& path) {
  std::wstring absolute(MAX_PATH, L'\0');
  for (;;) {
    // When the buffer is too small the result is the size that is needed.
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr);
    if (length == 0) return path;
    const bool fitted = length < absolute.size();
    absolute.resize(length);
    if (fitted) return absolute;
  }
}

std::wstring GetPathDrive(const std::wstring& path) {
  const std::wstring absolute = MakeAbsolutePath(path.empty() ? L"." : path);
  const size_t colon = absolute.find(L':');
  return colon == std::wstring::npos ? std::wstring() : absolute.substr(0, colon);
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && !name.ends_with('.') && !name.ends_with(' ') &&
         std::ranges::none_of(name, IsForbiddenInName) && !IsDeviceName(name) && IsValidUtf8(name);
}

bool IsSafeRelativePath(std::string_view path) {
  constexpr std::string_view kSeparators = "/\\";
  if (path.find_first_of(kSeparators) == 0) return false;
  for (size_t end; (end = path.find_first_of(kSeparators)) != std::string_view::npos; path.remove_prefix(end + 1)) {
    const std::string_view folder = path.substr(0, end);
    if (!folder.empty() && folder != "." && !IsPlainName(folder)) return false;
  }
  return IsPlainName(path);
}
