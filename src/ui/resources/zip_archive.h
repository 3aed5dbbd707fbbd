// Reads the entries of a ZIP archive from a file or from memory.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ui {

class ZipSource;

enum class ZipResult : uint32_t {
  kOk = 0,
  kCannotOpen = 0x200,  // No such file, or not a ZIP archive.
  kNotFound = 0x500,
  kMoreData = 0x600,  // The buffer is full; the next call continues the entry.
  kCorruptHeader = 0x700,
  kReadFailed = 0x800,
  kWrongPassword = 0x1000,
  kBadArguments = 0x10000,
  kCannotSeek = 0x2000000,
  kCorruptData = 0x5000000,
};

struct ZipEntry {
  int index = -1;
  // Cut so that it cannot lead out of a folder that it is appended to.
  std::wstring name;
  DWORD attributes = 0;
  FILETIME accessTime{};
  FILETIME createTime{};
  FILETIME modifyTime{};
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
};

// For one thread at a time. A failed call leaves the archive usable.
class ZipArchive {
  struct Reader;

 public:
  struct OpenResult {
    std::unique_ptr<ZipArchive> archive;  // Null unless `code` is kOk.
    ZipResult code = ZipResult::kOk;
  };

  static OpenResult OpenFile(const std::wstring& path, std::string password = {});
  // The archive starts at the handle's current position. The handle stays the caller's.
  static OpenResult OpenHandle(HANDLE file, std::string password = {});
  // `bytes` must outlive the archive.
  static OpenResult OpenMemory(std::string_view bytes, std::string password = {});

  explicit ZipArchive(std::unique_ptr<Reader> reader);
  ~ZipArchive();

  // Ignores the case of ASCII letters. Either output may be null.
  ZipResult Find(std::wstring_view name, int* index, ZipEntry* entry);
  // Index -1 asks for the number of entries, which arrives in `entry.index`.
  ZipResult GetItem(int index, ZipEntry& entry);
  // Success means that the end of the entry was reached and that its checksum is right.
  ZipResult Unzip(int index, std::span<char> buffer);
  // Reads every entry to its end. Opening looks at nothing but the directory.
  bool IsIntact();

 private:
  static OpenResult Open(std::unique_ptr<ZipSource> source, std::string password);

  std::unique_ptr<Reader> reader_;
};

}  // namespace ui
