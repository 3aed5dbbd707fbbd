// Another process's environment, read from its memory as it is now.
#include "support/launcher_driver/process_environment.h"

#include <winternl.h>

#include <cstddef>
#include <cstdint>

#include "base/string_util.h"

namespace test {
namespace {

// In the process parameters, the address of the environment block comes right after the command line.
constexpr size_t kEnvironmentOffset = offsetof(RTL_USER_PROCESS_PARAMETERS, CommandLine) + sizeof(UNICODE_STRING);
constexpr uintptr_t kPageSize = 4096;
// Far more than any test's environment; it bounds the walk through a block that has lost its end.
constexpr size_t kLongestBlock = 1 << 20;
constexpr std::wstring_view kBlockEnd(L"\0\0", 2);

bool Read(HANDLE process, uintptr_t address, void* out, size_t size) {
  SIZE_T read = 0;
  return ::ReadProcessMemory(process, reinterpret_cast<const void*>(address), out, size, &read) && read == size;
}

// Page by page, since the block may end just before memory that cannot be read.
std::optional<std::wstring> ReadEnvironmentBlock(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  if (::NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return {};
  uintptr_t parameters = 0;
  uintptr_t address = 0;
  if (!Read(process, reinterpret_cast<uintptr_t>(basic.PebBaseAddress) + offsetof(PEB, ProcessParameters), &parameters,
            sizeof parameters) ||
      !Read(process, parameters + kEnvironmentOffset, &address, sizeof address)) {
    return {};
  }
  std::wstring block;
  while (block.find(kBlockEnd) == block.npos) {
    if (block.size() > kLongestBlock) return {};
    std::wstring page((kPageSize - address % kPageSize) / sizeof(wchar_t), L'\0');
    if (!Read(process, address, page.data(), page.size() * sizeof(wchar_t))) return {};
    block += page;
    address += page.size() * sizeof(wchar_t);
  }
  return block;
}

}  // namespace

std::optional<std::wstring> EnvironmentVariableOf(HANDLE process, std::wstring_view name) {
  const std::optional<std::wstring> block = ReadEnvironmentBlock(process);
  if (!block) return {};
  for (size_t begin = 0; begin < block->size() && (*block)[begin];) {
    const std::wstring_view entry(block->c_str() + begin);
    // Past the first character, which is "=" in the entries that keep each drive's folder.
    const size_t equals = entry.find(L'=', 1);
    if (equals != entry.npos && base::EqualsIgnoreCase(entry.substr(0, equals), name)) {
      return std::wstring(entry.substr(equals + 1));
    }
    begin += entry.size() + 1;
  }
  return {};
}

}  // namespace test
