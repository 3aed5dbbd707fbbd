// MD5 digests of files.
#include "services/files/file_digest.h"

#include <limits>
#include <memory>

#include "services/files/file_io.h"
#include "services/files/md5.h"

namespace {

// Few system calls, yet the bytes are still in the processor's cache when they are hashed.
constexpr size_t kReadSize = 256 << 10;

}  // namespace

bool ComputeStreamMd5(HANDLE file, std::string& hex, int32_t& size) {
  hex.clear();
  size = 0;
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kReadSize);
  MD5 md5;
  int64_t total = 0;
  for (bool at_end = false; !at_end;) {
    const std::optional<size_t> read = ReadUpTo(file, buffer.get(), kReadSize);
    if (!read) return false;
    total += *read;
    if (total > std::numeric_limits<int32_t>::max()) return false;
    md5.Update(buffer.get(), *read);
    at_end = *read < kReadSize;
  }
  hex = md5.HexDigest();
  size = static_cast<int32_t>(total);
  return true;
}

std::optional<FileDigest> ComputeFileMd5(const NativePath& path) {
  const base::ScopedHandle file = OpenForReading(path);
  FileDigest digest;
  if (!file || !ComputeStreamMd5(file.get(), digest.md5, digest.size)) return std::nullopt;
  return digest;
}

bool FileMd5Matches(const NativePath& path, const std::string& expected_md5, std::string& actual_md5, int32_t& size) {
  const std::optional<FileDigest> digest = ComputeFileMd5(path);
  actual_md5 = digest ? digest->md5 : std::string();
  size = digest ? digest->size : 0;
  return digest && actual_md5 == expected_md5;
}
