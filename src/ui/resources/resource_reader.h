// Finds the bytes of skins, pictures and language files, in the archive or on the disk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/resources/zip_archive.h"

namespace ui {

// The archive entry that a path names: "a\b\..\c" gives "a/c".
std::wstring GetZipPath(std::wstring_view path);

// An empty path stays empty.
std::wstring WithTrailingSeparator(std::wstring_view folder);

// UI thread only.
class ResourceReader {
 public:
  // The folder of the skin files. Unless it is empty it is given a trailing separator.
  void SetResourceRoot(std::wstring_view path);
  const std::wstring& GetResourceRoot() const { return resourceRoot_; }

  // Takes over the result of one of ZipArchive's Open functions; true when it holds an archive.
  bool SetArchive(ZipArchive::OpenResult opened);
  void CloseZip();
  bool HasArchive() const { return resourceZip_ != nullptr; }
  ZipResult GetLastZipError() const { return lastZipError_; }

  // Puts the resource root before a relative path, and normalises the result.
  std::wstring ResolvePath(std::wstring_view path) const;
  // Read(ResolvePath(path)).
  std::optional<std::string> GetFileContent(std::wstring_view path);

  // The rest take their path as it stands, without the resource root.

  // From the archive, failing that from the disk.
  std::optional<std::string> Read(std::wstring_view path);
  // From the archive alone.
  std::optional<std::string> GetZipData(std::wstring_view path);
  // From the disk alone.
  std::optional<std::string> ReadFromDisk(std::wstring_view path);
  // Asks the archive when one is open, else the disk.
  bool Exists(std::wstring_view path);

 private:
  std::wstring resourceRoot_;
  std::unique_ptr<ZipArchive> resourceZip_;
  ZipResult lastZipError_ = ZipResult::kOk;
};

}  // namespace ui
