// Opening, reading and writing files, and replacing them so that a crash leaves the old content or the new.
#include "services/files/file_io.h"

#include <algorithm>
#include <functional>
#include <new>

#include "base/lock.h"
#include "services/files/held_file.h"

namespace {

// Network file systems refuse much larger requests.
constexpr size_t kLargestTransfer = 16 << 20;

// Fixed, so that the next attempt uses up whatever a killed one left behind.
constexpr wchar_t kStagingSuffix[] = L".~new";

DWORD TransferSize(size_t remaining) { return static_cast<DWORD>(std::min(remaining, kLargestTransfer)); }

base::ScopedHandle Open(const NativePath& path, DWORD access, DWORD share_mode, DWORD disposition) {
  base::ScopedHandle file;
  RetryWhileHeld([&] {
    file.reset(::CreateFileW(path.c_str(), access, share_mode, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
  });
  return file;
}

// Runs `remove`, which deletes or replaces `path`, whether the file is read-only or held for a moment.
bool Displace(const NativePath& path, const std::function<bool()>& remove) {
  return RetryWhileHeld([&] {
    if (remove()) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && ClearReadOnly(path)) return remove();
    ::SetLastError(error);
    return false;
  });
}

bool RenameOver(const NativePath& source, const NativePath& target) {
  return Displace(target, [&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); });
}

// Lets `fill` make a file beside `target`, and renames that over it.
template <typename Fill>
bool StageAndCommit(const NativePath& target, const Fill& fill) {
  const NativePath staged(target.str() + kStagingSuffix);
  if (fill(staged) && RenameOver(staged, target)) return true;
  const DWORD error = ::GetLastError();
  RemoveFile(staged);
  ::SetLastError(error);
  return false;
}

bool ReadFileToString(const NativePath& path, std::string& out) {
  const base::ScopedHandle file = OpenForReading(path);
  return file && ReadStreamToString(file.get(), out);
}

}  // namespace

base::ScopedHandle OpenForReading(const NativePath& path, DWORD share_mode) {
  return Open(path, GENERIC_READ, share_mode, OPEN_EXISTING);
}

base::ScopedHandle CreateForWriting(const NativePath& path) {
  return Open(path, GENERIC_READ | GENERIC_WRITE, kShareNothing, CREATE_ALWAYS);
}

base::ScopedHandle OpenForUpdating(const NativePath& path) {
  return Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
}

bool FileExists(const NativePath& path) { return SizeOfFile(path).has_value(); }

std::optional<int64_t> SizeOfFile(const NativePath& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return int64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

std::optional<int64_t> SizeOfOpenFile(HANDLE file) {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file, &size)) return std::nullopt;
  return size.QuadPart;
}

bool ClearReadOnly(const NativePath& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
  const DWORD others = attributes & ~FILE_ATTRIBUTE_READONLY;
  return ::SetFileAttributesW(path.c_str(), others ? others : FILE_ATTRIBUTE_NORMAL);
}

bool RemoveFile(const NativePath& path) {
  if (Displace(path, [&] { return ::DeleteFileW(path.c_str()); })) return true;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<size_t> ReadUpTo(HANDLE file, void* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    DWORD read = 0;
    if (!::ReadFile(file, static_cast<char*>(data) + done, TransferSize(size - done), &read, nullptr)) {
      return std::nullopt;
    }
    if (read == 0) break;
    done += read;
  }
  return done;
}

bool ReadExactlyAt(HANDLE file, int64_t offset, void* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const uint64_t position = offset + done;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD read = 0;
    if (!::ReadFile(file, static_cast<char*>(data) + done, TransferSize(size - done), &read, &at) || read == 0) {
      return false;
    }
    done += read;
  }
  return true;
}

size_t WriteBytes(HANDLE file, const void* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    DWORD written = 0;
    const bool succeeded =
        ::WriteFile(file, static_cast<const char*>(data) + done, TransferSize(size - done), &written, nullptr);
    done += written;
    if (!succeeded || written == 0) break;
  }
  return done;
}

std::unique_ptr<uint8_t[]> AllocateBytes(size_t size) {
  try {
    return std::make_unique_for_overwrite<uint8_t[]>(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<uint8_t[]> ReadBytesFromHandle(base::ScopedHandle file, uint32_t count, uint32_t* out_count) {
  std::unique_ptr<uint8_t[]> bytes = AllocateBytes(size_t{count} + 1);
  if (!bytes || ReadUpTo(file.get(), bytes.get(), count) != count) return nullptr;
  bytes[count] = 0;
  if (out_count) *out_count = count;
  return bytes;
}

bool ReadStreamToString(HANDLE file, std::string& out) {
  // One byte more than the file holds, so that a single short read finds its end.
  const size_t piece_size = TransferSize(SizeOfOpenFile(file).value_or(kLargestTransfer) + 1);
  std::string content;
  for (bool at_end = false; !at_end;) {
    const size_t done = content.size();
    content.resize(done + piece_size);
    const std::optional<size_t> read = ReadUpTo(file, content.data() + done, piece_size);
    if (!read) return false;
    content.resize(done + *read);
    at_end = *read < piece_size;
  }
  out = std::move(content);
  return true;
}

bool ReadFileToStringA(const std::string& path, std::string& out) { return ReadFileToString(path, out); }

bool ReadFileToStringW(const std::wstring& path, std::string& out) { return ReadFileToString(path, out); }

bool WriteFileAtomically(const NativePath& path, std::string_view content, Durability durability) {
  // Two threads that save the same file would meet at its one staging name.
  static base::Lock lock;
  const base::AutoLock guard(lock);
  return StageAndCommit(path, [&](const NativePath& staged) {
    const base::ScopedHandle file = CreateForWriting(staged);
    return file && WriteBytes(file.get(), content.data(), content.size()) == content.size() &&
           (durability == Durability::kKill || ::FlushFileBuffers(file.get()));
  });
}

bool CopyFileAtomically(const NativePath& source, const NativePath& target) {
  return StageAndCommit(target, [&](const NativePath& staged) {
    if (!Displace(staged, [&] { return ::CopyFileW(source.c_str(), staged.c_str(), FALSE); })) return false;
    ClearReadOnly(staged);
    const base::ScopedHandle copy = Open(staged, GENERIC_WRITE, kShareAll, OPEN_EXISTING);
    return copy && ::FlushFileBuffers(copy.get());
  });
}

bool MoveFileAtomically(const NativePath& source, const NativePath& target) {
  if (RenameOver(source, target)) return true;
  if (!CopyFileAtomically(source, target)) return false;
  RemoveFile(source);
  return true;
}
