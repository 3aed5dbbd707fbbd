// MD5 digests of files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/files/native_path.h"

struct FileDigest {
  std::string md5;  // 32 lowercase hexadecimal digits.
  int32_t size = 0;
};

// Hashes from the file position to the end. False when a read fails or there are 2 GiB or more, which no version map
// can describe; `hex` is then empty and `size` 0.
bool ComputeStreamMd5(HANDLE file, std::string& hex, int32_t& size);

// Empty when the file cannot be opened or ComputeStreamMd5 fails.
std::optional<FileDigest> ComputeFileMd5(const NativePath& path);

// The comparison is case-sensitive. An unreadable file never matches and leaves `actual_md5` empty and `size` 0.
bool FileMd5Matches(const NativePath& path, const std::string& expected_md5, std::string& actual_md5, int32_t& size);
