// Builds a ZIP archive in memory.
#include "support/ui/zip_builder.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace test {
namespace {

// Takes the place of a file on disk: minizip writes through callbacks that all get this object
// back as their pointer. The object must therefore stay where it is until the archive is closed.
struct MemoryFile {
  static MemoryFile& From(void* opaque) { return *static_cast<MemoryFile*>(opaque); }

  zipFile OpenArchive() {
    zlib_filefunc64_def functions{.opaque = this};
    functions.zopen64_file = [](void* self, const void*, int) { return self; };
    functions.zwrite_file = [](void* self, void*, const void* data, uLong size) {
      // Overwrites what is there and grows at the end: with 100 bytes and position 98, writing 4
      // replaces 2 and leaves 102. Minizip needs this to go back and complete an entry's header.
      From(self).bytes.replace(From(self).position, size, static_cast<const char*>(data), size);
      From(self).position += size;
      return size;
    };
    functions.ztell64_file = [](void* self, void*) -> ZPOS64_T { return From(self).position; };
    functions.zseek64_file = [](void* self, void*, ZPOS64_T offset, int origin) {
      From(self).position = origin == ZLIB_FILEFUNC_SEEK_END ? From(self).bytes.size() : offset;
      return 0L;
    };
    functions.zclose_file = functions.zerror_file = [](void*, void*) { return 0; };
    return zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  }

  std::string bytes;
  size_t position = 0;
};

void AddItem(zipFile zip, const ZipItem& item) {
  const zip_fileinfo info{.dosDate = item.dosDateTime, .external_fa = item.externalAttributes};
  const auto size = static_cast<uInt>(item.contents.size());
  // Computed ahead of the writing, because an encrypted entry starts with a header that depends on
  // the checksum.
  const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(item.contents.data()), size);
  // A failed ASSERT leaves only this function, so MakeZip goes on with the next item.
  ASSERT_EQ(zipOpenNewFileInZip4(zip, item.name.c_str(), &info, item.localExtraData.data(),
                                 static_cast<uInt>(item.localExtraData.size()), nullptr, 0, nullptr,
                                 item.compressed ? Z_DEFLATED : 0, Z_BEST_SPEED, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                 Z_DEFAULT_STRATEGY, item.password.empty() ? nullptr : item.password.c_str(), checksum,
                                 item.versionMadeBy, 0),
            ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, item.contents.data(), size), ZIP_OK);
  ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
}

}  // namespace

std::string MakeZip(const std::vector<ZipItem>& items) {
  MemoryFile file;
  const zipFile zip = file.OpenArchive();
  for (const ZipItem& item : items) AddItem(zip, item);
  // Closing writes the central directory, so the bytes are complete only after it. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
  return file.bytes;
}

}  // namespace test
