// Opening, reading and writing files, and replacing them so that a crash leaves the old content or the new.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/scoped_handle.h"
#include "services/files/native_path.h"

// After a failure of any function here GetLastError tells why. Those that open, delete or replace a file wait a moment
// for another program to let go of it.

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr DWORD kShareNothing = 0;

base::ScopedHandle OpenForReading(const NativePath& path, DWORD share_mode = kShareAll);

// Creates or truncates the file, for reading and writing, without sharing.
base::ScopedHandle CreateForWriting(const NativePath& path);

// Opens the file with its content, or creates it, for reading and writing. Others may only read it.
base::ScopedHandle OpenForUpdating(const NativePath& path);

// Whether the path names a file, as opposed to a folder or nothing.
bool FileExists(const NativePath& path);

std::optional<int64_t> SizeOfFile(const NativePath& path);
std::optional<int64_t> SizeOfOpenFile(HANDLE file);

// Leaves the other attributes of the file or folder alone. True when it was read-only and no longer is.
bool ClearReadOnly(const NativePath& path);

// Deletes the file, also a read-only one. True when it is gone, or was not there.
bool RemoveFile(const NativePath& path);

// Reads up to `size` bytes at the file position: fewer only at the end of the file. Empty when the read fails.
std::optional<size_t> ReadUpTo(HANDLE file, void* data, size_t size);

// Reads exactly `size` bytes at `offset`.
bool ReadExactlyAt(HANDLE file, int64_t offset, void* data, size_t size);

// Writes at the file position. Returns the bytes written, which are fewer than `size` after a failure.
size_t WriteBytes(HANDLE file, const void* data, size_t size);

// An uninitialised buffer whose size a file dictates. Null when there is not that much memory.
std::unique_ptr<uint8_t[]> AllocateBytes(size_t size);

// Reads exactly `count` bytes into a block of count + 1, the last being zero, and closes the file. Null on failure.
std::unique_ptr<uint8_t[]> ReadBytesFromHandle(base::ScopedHandle file, uint32_t count, uint32_t* out_count = nullptr);

// Everything from the file position to the end. `out` is untouched on failure.
bool ReadStreamToString(HANDLE file, std::string& out);
bool ReadFileToStringA(const std::string& path, std::string& out);
bool ReadFileToStringW(const std::wstring& path, std::string& out);

enum class Durability {
  kPowerLoss,  // The bytes are on the disk before the file gets its name.
  kKill,       // No flush: for files that are rewritten often and whose loss costs nothing but time.
};

// The one way to replace a file's content: write beside it, flush, rename over it. The folder must exist.
bool WriteFileAtomically(const NativePath& path, std::string_view content,
                         Durability durability = Durability::kPowerLoss);

inline bool WriteStringToFileA(const std::string& path, std::string_view content) {
  return WriteFileAtomically(path, content);
}
inline bool WriteStringToFileW(const std::wstring& path, std::string_view content) {
  return WriteFileAtomically(path, content);
}

// Copies beside `target`, flushes, and renames over it. On failure `target` is as it was. Its folder must exist.
bool CopyFileAtomically(const NativePath& source, const NativePath& target);

// Renames over `target`; where that cannot be done, as across drives, CopyFileAtomically and then deletes `source`.
// On failure both files are as they were. A rename flushes nothing: whoever wrote `source` must have done that, or a
// power cut can leave `target` with the new size and none of the bytes.
bool MoveFileAtomically(const NativePath& source, const NativePath& target);
