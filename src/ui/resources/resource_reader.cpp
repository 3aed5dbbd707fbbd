// Finds the bytes of skins, pictures and language files, in the archive or on the disk.
#include "ui/resources/resource_reader.h"

#include <windows.h>

#include <shlwapi.h>

#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/resources/resource_file.h"

namespace ui {

std::wstring GetZipPath(std::wstring_view path) {
  std::vector<std::wstring> kept;
  for (std::wstring& segment : base::SplitStringToList(path, L"\\/")) {
    if (segment == L"..") {
      if (!kept.empty()) kept.pop_back();
    } else if (segment != L".") {
      kept.push_back(std::move(segment));
    }
  }

  std::wstring name;
  for (const std::wstring& segment : kept) name += segment + L'/';
  const bool is_folder = path.ends_with(L'\\') || path.ends_with(L'/');
  if (!name.empty() && !is_folder) name.pop_back();
  return name;
}

std::wstring WithTrailingSeparator(std::wstring_view folder) {
  const bool complete = folder.empty() || folder.ends_with(L'\\') || folder.ends_with(L'/');
  return std::wstring(folder) + (complete ? L"" : L"\\");
}

void ResourceReader::SetResourceRoot(std::wstring_view path) { resourceRoot_ = WithTrailingSeparator(path); }

bool ResourceReader::SetArchive(ZipArchive::OpenResult opened) {
  resourceZip_ = std::move(opened.archive);
  lastZipError_ = opened.code;
  return HasArchive();
}

void ResourceReader::CloseZip() {
  if (resourceZip_) SetArchive({});
}

std::wstring ResourceReader::ResolvePath(std::wstring_view path) const {
  const std::wstring given(path);
  return base::NormalizeFilePath(::PathIsRelativeW(given.c_str()) ? resourceRoot_ + given : given);
}

std::optional<std::string> ResourceReader::GetFileContent(std::wstring_view path) { return Read(ResolvePath(path)); }

std::optional<std::string> ResourceReader::Read(std::wstring_view path) {
  if (std::optional<std::string> contents = GetZipData(path)) return contents;
  return ReadFromDisk(path);
}

std::optional<std::string> ResourceReader::ReadFromDisk(std::wstring_view path) {
  std::string contents;
  if (ReadResourceFile(std::wstring(path), contents) != ResourceFileResult::kOk) return {};
  return contents;
}

std::optional<std::string> ResourceReader::GetZipData(std::wstring_view path) {
  const std::wstring name = GetZipPath(path);
  if (!resourceZip_ || name.empty()) return {};

  ZipEntry entry;
  lastZipError_ = resourceZip_->Find(name, nullptr, &entry);
  if (entry.uncompressedSize > kMaxResourceSize) lastZipError_ = ZipResult::kCorruptData;
  if (lastZipError_ != ZipResult::kOk) return {};

  std::string contents(entry.uncompressedSize, '\0');
  lastZipError_ = resourceZip_->Unzip(entry.index, contents);
  if (lastZipError_ != ZipResult::kOk) return {};
  return contents;
}

bool ResourceReader::Exists(std::wstring_view path) {
  if (!resourceZip_) {
    return ::GetFileAttributesW(std::wstring(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  lastZipError_ = resourceZip_->Find(GetZipPath(path), nullptr, nullptr);
  return lastZipError_ == ZipResult::kOk;
}

}  // namespace ui
