// Reading resources that lie on the disk, and decoding those that are text.
#include "ui/resources/resource_file.h"

#include <windows.h>

namespace ui {

base::ScopedHandle OpenResourceFile(const std::wstring& path) {
  return base::ScopedHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
}

ResourceFileResult ReadResourceFile(const std::wstring& path, std::string& contents, size_t max_size) {
  const base::ScopedHandle file = OpenResourceFile(path);
  if (!file) return ResourceFileResult::kCannotOpen;

  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return ResourceFileResult::kCannotRead;
  if (static_cast<size_t>(size.QuadPart) > max_size) return ResourceFileResult::kTooLarge;

  contents.resize(size.LowPart);
  DWORD read = 0;
  const bool whole = ::ReadFile(file.get(), contents.data(), size.LowPart, &read, nullptr) && read == size.LowPart;
  return whole ? ResourceFileResult::kOk : ResourceFileResult::kCannotRead;
}

std::wstring_view SkipByteOrderMark(std::wstring_view text) { return text.substr(text.starts_with(L'\uFEFF') ? 1 : 0); }

}  // namespace ui
