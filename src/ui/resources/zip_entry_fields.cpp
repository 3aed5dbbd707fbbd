// Translates the name, attributes and times of a ZIP record into their Windows form.
#include "ui/resources/zip_entry_fields.h"

#include <algorithm>
#include <cstring>

namespace ui {
namespace {

constexpr std::wstring_view kSeparators = L"\\/";

// Where the name continues after its first ".." segment, or 0.
size_t FindEndOfParentSegment(std::wstring_view name) {
  for (size_t start = 0; start < name.size();) {
    const size_t end = std::min(name.find_first_of(kSeparators, start), name.size());
    if (name.substr(start, end - start) == L"..") return end;
    start = end + 1;
  }
  return 0;
}

size_t GetUnsafePrefixLength(std::wstring_view name) {
  if (name.size() >= 2 && name[1] == L':') return 2;
  if (name.find_first_of(kSeparators) == 0) return 1;
  return FindEndOfParentSegment(name);
}

// False when too few bytes are left. ZIP is little-endian, like every Windows machine.
template <typename Field>
bool ConsumeField(std::string_view& bytes, Field& field) {
  if (bytes.size() < sizeof(field)) return false;
  std::memcpy(&field, bytes.data(), sizeof(field));
  bytes.remove_prefix(sizeof(field));
  return true;
}

std::string_view FindTimestampRecord(std::string_view extra_data) {
  constexpr uint16_t kExtendedTimestampId = 'U' | ('T' << 8);
  uint16_t id = 0;
  uint16_t length = 0;
  while (ConsumeField(extra_data, id) && ConsumeField(extra_data, length)) {
    const std::string_view record = extra_data.substr(0, length);
    if (id == kExtendedTimestampId) return record;
    extra_data.remove_prefix(record.size());
  }
  return {};
}

FILETIME UnixTimeToFileTime(uint32_t seconds) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11'644'473'600;
  constexpr uint64_t kTicksPerSecond = 10'000'000;
  const ULARGE_INTEGER ticks{.QuadPart = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond};
  return {ticks.LowPart, ticks.HighPart};
}

}  // namespace

std::wstring MakeSafeEntryName(std::wstring_view stored_name) {
  // Cut first: that could leave a ".." at the end.
  std::wstring_view name = stored_name.substr(0, MAX_PATH - 1);
  while (const size_t length = GetUnsafePrefixLength(name)) name.remove_prefix(length);
  return std::wstring(name);
}

DWORD ToFileAttributes(uint32_t version_made_by, uint32_t external_attributes) {
  enum Host { kFat = 0, kMacintosh = 7, kNtfs = 11, kVfat = 14 };
  const int host = HIBYTE(version_made_by);
  if (host == kFat || host == kMacintosh || host == kNtfs || host == kVfat) {
    return external_attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
  }

  constexpr uint32_t kUnixOwnerWrite = 0x00800000;
  constexpr uint32_t kUnixDirectory = 0x40000000;
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  if (!(external_attributes & kUnixOwnerWrite)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (external_attributes & kUnixDirectory) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  return attributes;
}

void SetEntryTimes(uint32_t dos_date_time, std::string_view extra_data, ZipEntry& entry) {
  FILETIME local{};
  FILETIME utc{};
  if (::DosDateTimeToFileTime(HIWORD(dos_date_time), LOWORD(dos_date_time), &local)) {
    ::LocalFileTimeToFileTime(&local, &utc);
  }

  // One flag for each time that follows, lowest bit first.
  std::string_view record = FindTimestampRecord(extra_data);
  uint8_t present = 0;
  ConsumeField(record, present);
  for (FILETIME* time : {&entry.modifyTime, &entry.accessTime, &entry.createTime}) {
    uint32_t seconds = 0;
    *time = (present & 1) && ConsumeField(record, seconds) ? UnixTimeToFileTime(seconds) : utc;
    present >>= 1;
  }
}

}  // namespace ui
