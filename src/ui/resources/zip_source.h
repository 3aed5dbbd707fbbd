// The bytes of an archive, in a file or in memory, in the form in which minizip asks for them.
#pragma once

#include <windows.h>

#include <minizip/unzip.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/scoped_handle.h"

namespace ui {

class ZipSource {
 public:
  // From the file's current position to its end. Null when the handle cannot seek.
  static std::unique_ptr<ZipSource> FromHandle(HANDLE file);
  static std::unique_ptr<ZipSource> FromFile(base::ScopedHandle file);
  static std::unique_ptr<ZipSource> FromMemory(std::string_view bytes);

  // Null when the bytes are no archive. This object must outlive the result.
  [[nodiscard]] unzFile OpenArchive();

 private:
  size_t Read(std::span<char> buffer);
  bool Seek(uint64_t offset, int origin);

  base::ScopedHandle ownedFile_;
  HANDLE file_ = nullptr;
  uint64_t fileStart_ = 0;
  std::string_view memory_;  // Used when there is no file.
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

}  // namespace ui
