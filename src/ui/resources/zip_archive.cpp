// Reads the entries of a ZIP archive from a file or from memory.
#include "ui/resources/zip_archive.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/resources/resource_file.h"
#include "ui/resources/zip_cipher.h"
#include "ui/resources/zip_entry_fields.h"
#include "ui/resources/zip_source.h"

namespace ui {
namespace {

constexpr int kNoEntry = -1;
constexpr uLong kEncryptedFlag = 0x1;
constexpr uLong kLateChecksumFlag = 0x8;

// What the central directory says about one entry.
struct Record {
  bool IsEncrypted() const { return (info.flag & kEncryptedFlag) != 0; }
  bool IsDeflated() const { return info.compression_method == Z_DEFLATED; }
  bool IsStored() const { return info.compression_method == 0; }

  // A writer that did not know the checksum in advance has used the time instead.
  uint8_t GetPasswordCheckByte() const {
    return static_cast<uint8_t>(info.flag & kLateChecksumFlag ? info.dosDate >> 8 : info.crc >> 24);
  }

  std::string name;
  unz_file_info64 info{};
  unz64_file_pos position{};
};

uint32_t SaturateSize(uint64_t size) { return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX)); }

// False unless `packed` unpacks to exactly what the record promises.
bool Unpack(const Record& record, std::string& packed, std::string& contents) {
  if (record.IsStored()) {
    contents = packed;
  } else {
    contents.assign(record.info.uncompressed_size, '\0');
    z_stream stream{.next_in = reinterpret_cast<Bytef*>(packed.data()),
                    .avail_in = SaturateSize(packed.size()),
                    .next_out = reinterpret_cast<Bytef*>(contents.data()),
                    .avail_out = SaturateSize(contents.size())};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    const base::Scoped<z_stream*, &inflateEnd> inflating(&stream);
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END) return false;
  }
  return contents.size() == record.info.uncompressed_size &&
         crc32_z(0, reinterpret_cast<Bytef*>(contents.data()), contents.size()) == record.info.crc;
}

}  // namespace

struct ZipArchive::Reader {
  // Minizip would walk the directory on the disk for every lookup; once is enough.
  bool ReadDirectory() {
    unz_global_info64 directory{};
    if (unzGetGlobalInfo64(zip.get(), &directory) != UNZ_OK) return false;

    std::string name(UINT16_MAX, '\0');
    for (uint64_t i = 0; i < directory.number_entry; ++i) {
      Record& record = records.emplace_back();
      if ((i == 0 ? unzGoToFirstFile(zip.get()) : unzGoToNextFile(zip.get())) != UNZ_OK ||
          unzGetFilePos64(zip.get(), &record.position) != UNZ_OK ||
          unzGetCurrentFileInfo64(zip.get(), &record.info, name.data(), UINT16_MAX, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
      }
      record.name = name.substr(0, record.info.size_filename);
    }
    return true;
  }

  bool HasEntry(int index) const { return index >= 0 && index < std::ssize(records); }

  // Opening a stream checks the local header against the directory.
  ZipResult OpenStream(int index) {
    CloseStream();
    if (unzGoToFilePos64(zip.get(), &records[index].position) != UNZ_OK) {
      return ZipResult::kReadFailed;
    }
    const bool raw = records[index].IsEncrypted();
    if (unzOpenCurrentFile2(zip.get(), nullptr, nullptr, raw) != UNZ_OK) {
      return ZipResult::kCorruptHeader;
    }
    openEntry = index;
    return ZipResult::kOk;
  }

  // False when the entry was read to its end and has the wrong checksum.
  bool CloseStream() {
    decrypted.reset();
    return std::exchange(openEntry, kNoEntry) == kNoEntry || unzCloseCurrentFile(zip.get()) == UNZ_OK;
  }

  ZipResult ReadLocalExtraData(int index, std::string& extra_data) {
    if (const ZipResult result = OpenStream(index); result != ZipResult::kOk) return result;
    const int size = unzGetLocalExtrafield(zip.get(), nullptr, 0);
    extra_data.resize(static_cast<size_t>(std::max(size, 0)));
    const bool read = unzGetLocalExtrafield(zip.get(), extra_data.data(), SaturateSize(extra_data.size())) == size;
    CloseStream();
    return read && size >= 0 ? ZipResult::kOk : ZipResult::kReadFailed;
  }

  ZipResult ReadPlain(std::span<char> buffer) {
    const auto wanted = static_cast<unsigned>(std::min<size_t>(buffer.size(), INT_MAX));
    const int read = unzReadCurrentFile(zip.get(), buffer.data(), wanted);
    if (read >= 0 && unzeof(zip.get()) == 1) return ZipResult::kOk;
    return std::cmp_equal(read, wanted) ? ZipResult::kMoreData : ZipResult::kCorruptData;
  }

  ZipResult ReadEncrypted(std::span<char> buffer) {
    if (!decrypted) {
      if (const ZipResult result = Decrypt(); result != ZipResult::kOk) return result;
    }
    decrypted->erase(0, decrypted->copy(buffer.data(), buffer.size()));
    return decrypted->empty() ? ZipResult::kOk : ZipResult::kMoreData;
  }

  ZipResult Decrypt() {
    const Record& record = records[openEntry];
    if (std::max(record.info.compressed_size, record.info.uncompressed_size) > kMaxResourceSize) {
      return ZipResult::kCorruptData;
    }
    std::string stored(record.info.compressed_size, '\0');
    const int read = unzReadCurrentFile(zip.get(), stored.data(), SaturateSize(stored.size()));
    if (read != std::ssize(stored)) return ZipResult::kCorruptData;

    std::optional<std::string> packed = DecryptZipData(std::move(stored), password, record.GetPasswordCheckByte());
    if (!packed) return ZipResult::kWrongPassword;
    return Unpack(record, *packed, decrypted.emplace()) ? ZipResult::kOk : ZipResult::kCorruptData;
  }

  std::unique_ptr<ZipSource> source;
  base::Scoped<unzFile, &unzClose> zip;
  std::string password;
  std::vector<Record> records;
  int openEntry = kNoEntry;
  // What is yet to be delivered of the open entry, if that is encrypted.
  std::optional<std::string> decrypted;
};

ZipArchive::OpenResult ZipArchive::OpenFile(const std::wstring& path, std::string password) {
  base::ScopedHandle file = OpenResourceFile(path);
  if (!file) return {nullptr, ZipResult::kCannotOpen};
  return Open(ZipSource::FromFile(std::move(file)), std::move(password));
}

ZipArchive::OpenResult ZipArchive::OpenHandle(HANDLE file, std::string password) {
  return Open(ZipSource::FromHandle(file), std::move(password));
}

ZipArchive::OpenResult ZipArchive::OpenMemory(std::string_view bytes, std::string password) {
  return Open(ZipSource::FromMemory(bytes), std::move(password));
}

ZipArchive::OpenResult ZipArchive::Open(std::unique_ptr<ZipSource> source, std::string password) {
  if (!source) return {nullptr, ZipResult::kCannotSeek};

  auto reader = std::make_unique<Reader>();
  reader->source = std::move(source);
  reader->password = std::move(password);
  reader->zip.reset(reader->source->OpenArchive());
  if (!reader->zip || !reader->ReadDirectory()) return {nullptr, ZipResult::kCannotOpen};
  return {std::make_unique<ZipArchive>(std::move(reader)), ZipResult::kOk};
}

ZipArchive::ZipArchive(std::unique_ptr<Reader> reader) : reader_(std::move(reader)) {}

ZipArchive::~ZipArchive() = default;

ZipResult ZipArchive::Find(std::wstring_view name, int* index, ZipEntry* entry) {
  if (index) *index = kNoEntry;
  if (entry) *entry = {};

  const std::string wanted = base::WideToUtf8(name);
  const auto found = std::ranges::find_if(
      reader_->records, [&](const Record& record) { return base::EqualsIgnoreCase(record.name, wanted); });
  if (found == reader_->records.end()) return ZipResult::kNotFound;

  reader_->CloseStream();
  const auto position = static_cast<int>(found - reader_->records.begin());
  if (index) *index = position;
  return entry ? GetItem(position, *entry) : ZipResult::kOk;
}

ZipResult ZipArchive::GetItem(int index, ZipEntry& entry) {
  if (index != kNoEntry && !reader_->HasEntry(index)) return ZipResult::kBadArguments;
  reader_->CloseStream();
  entry = {};
  if (index == kNoEntry) {
    entry.index = static_cast<int>(reader_->records.size());
    return ZipResult::kOk;
  }

  std::string extra_data;
  const ZipResult result = reader_->ReadLocalExtraData(index, extra_data);
  if (result != ZipResult::kOk) return result;

  const Record& record = reader_->records[index];
  entry.index = index;
  entry.name = MakeSafeEntryName(base::Utf8ToWide(record.name.c_str()));
  entry.attributes = ToFileAttributes(record.info.version, record.info.external_fa);
  entry.compressedSize = SaturateSize(record.info.compressed_size);
  entry.uncompressedSize = SaturateSize(record.info.uncompressed_size);
  SetEntryTimes(record.info.dosDate, extra_data, entry);
  return ZipResult::kOk;
}

ZipResult ZipArchive::Unzip(int index, std::span<char> buffer) {
  if (!reader_->HasEntry(index)) return ZipResult::kBadArguments;
  const Record& record = reader_->records[index];
  // Minizip would pass off the packed bytes of some other methods as the contents.
  if (!record.IsStored() && !record.IsDeflated()) return ZipResult::kCorruptData;
  if (reader_->openEntry != index) {
    if (const ZipResult result = reader_->OpenStream(index); result != ZipResult::kOk) return result;
  }

  const ZipResult result = record.IsEncrypted() ? reader_->ReadEncrypted(buffer) : reader_->ReadPlain(buffer);
  if (result == ZipResult::kMoreData) return result;
  return reader_->CloseStream() ? result : ZipResult::kCorruptData;
}

bool ZipArchive::IsIntact() {
  constexpr size_t kPieceSize = 64 << 10;
  std::string piece(kPieceSize, '\0');
  reader_->CloseStream();
  for (int index = 0; reader_->HasEntry(index); ++index) {
    if (reader_->records[index].info.uncompressed_size > kMaxResourceSize) return false;
    ZipResult result = ZipResult::kMoreData;
    while (result == ZipResult::kMoreData) result = Unzip(index, piece);
    if (result != ZipResult::kOk) return false;
  }
  return true;
}

}  // namespace ui
