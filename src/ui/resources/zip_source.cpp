// The bytes of an archive, in a file or in memory, in the form in which minizip asks for them.
#include "ui/resources/zip_source.h"

#include <utility>

namespace ui {

// Serves minizip's reads and seeks from a range of bytes, either from the handle's position at
// creation to the end of the file or a view of memory. The factories set the range, OpenArchive
// gives minizip callbacks that lead back to this object, and Seek and Read share position_.
// Neither FromHandle nor FromMemory takes ownership, so the caller's handle or memory must outlive
// the source.
std::unique_ptr<ZipSource> ZipSource::FromHandle(HANDLE file) {
  LARGE_INTEGER start{};
  LARGE_INTEGER end{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::SetFilePointerEx(file, {}, &start, FILE_CURRENT) ||
      !::GetFileSizeEx(file, &end) || start.QuadPart > end.QuadPart) {
    return nullptr;
  }
  auto source = std::make_unique<ZipSource>();
  source->file_ = file;
  source->fileStart_ = static_cast<uint64_t>(start.QuadPart);
  source->size_ = static_cast<uint64_t>(end.QuadPart - start.QuadPart);
  return source;
}

std::unique_ptr<ZipSource> ZipSource::FromFile(base::ScopedHandle file) {
  std::unique_ptr<ZipSource> source = FromHandle(file.get());
  // Ownership moves only on success; file_ keeps the raw handle that ownedFile_ now holds.
  if (source) source->ownedFile_ = std::move(file);
  return source;
}

std::unique_ptr<ZipSource> ZipSource::FromMemory(std::string_view bytes) {
  auto source = std::make_unique<ZipSource>();
  source->memory_ = bytes;
  source->size_ = bytes.size();
  return source;
}

unzFile ZipSource::OpenArchive() {
  zlib_filefunc64_def functions{};
  functions.opaque = this;
  functions.zopen64_file = [](void* self, const void*, int) { return self; };
  functions.zread_file = [](void* self, void*, void* buffer, uLong size) {
    return static_cast<uLong>(static_cast<ZipSource*>(self)->Read({static_cast<char*>(buffer), size}));
  };
  functions.ztell64_file = [](void* self, void*) -> ZPOS64_T { return static_cast<ZipSource*>(self)->position_; };
  functions.zseek64_file = [](void* self, void*, ZPOS64_T offset, int origin) {
    return static_cast<ZipSource*>(self)->Seek(offset, origin) ? 0L : -1L;
  };
  functions.zclose_file = [](void*, void*) { return 0; };
  functions.zerror_file = [](void*, void*) { return 0; };
  return unzOpen2_64(nullptr, &functions);
}

size_t ZipSource::Read(std::span<char> buffer) {
  DWORD read = 0;
  if (file_) {
    // An explicit offset, because the handle's owner may move its position.
    const ULARGE_INTEGER offset{.QuadPart = fileStart_ + position_};
    OVERLAPPED at{};
    at.Offset = offset.LowPart;
    at.OffsetHigh = offset.HighPart;
    // With an explicit offset, a read that starts at the end of the file fails; it counts as 0
    // bytes and leaves position_ alone.
    if (!::ReadFile(file_, buffer.data(), static_cast<DWORD>(buffer.size()), &read, &at)) return 0;
  } else {
    // copy throws if position_ is past the end, which the limit in Seek prevents.
    read = static_cast<DWORD>(memory_.copy(buffer.data(), buffer.size(), position_));
  }
  position_ += read;
  return read;
}

bool ZipSource::Seek(uint64_t offset, int origin) {
  // A step backwards arrives as a huge unsigned number, and the sum wraps to the right place: from
  // position 100, -20 gives 80.
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) offset += position_;
  if (origin == ZLIB_FILEFUNC_SEEK_END) offset += size_;
  if (offset > size_) return false;
  position_ = offset;
  return true;
}

}  // namespace ui
