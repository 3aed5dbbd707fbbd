// Byte counts as the windows show them.
#include "windows/byte_size.h"

#include "base/string_util.h"

namespace {

// Picks the largest unit that the count reaches, then divides in floating point to keep the
// fraction: 1536 megabytes become " 1.50G".
constexpr uint64_t kKilobyte = 1 << 10;
constexpr uint64_t kMegabyte = 1 << 20;
constexpr uint64_t kGigabyte = 1 << 30;

std::wstring FormatInUnits(uint64_t bytes, uint64_t unit, const wchar_t* unit_name) {
  return base::StringPrintf(L"%5.2f%ls", static_cast<float>(bytes) / static_cast<float>(unit), unit_name);
}

}  // namespace

std::wstring FormatByteSize(uint64_t bytes) {
  // The exact count decides, before any rounding: 1048575 bytes stay below kMegabyte and read
  // "1024.00KB".
  if (bytes >= kGigabyte) return FormatInUnits(bytes, kGigabyte, L"G");
  if (bytes >= kMegabyte) return FormatInUnits(bytes, kMegabyte, L"M");
  return FormatInUnits(bytes, kKilobyte, L"KB");
}
