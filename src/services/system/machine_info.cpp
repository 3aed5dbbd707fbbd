// Facts about the machine, for the directory request and telemetry.
#include "services/system/machine_info.h"

#include <winsock2.h>

#include <cpuid.h>
#include <iphlpapi.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/string_util.h"
#include "services/system/registry.h"

namespace {

constexpr wchar_t kWindowsVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";

// A machine with more adapters than fit has an identifier without their hash. A larger buffer would change it.
constexpr ULONG kAdapterBufferSize = 0x5800;

constexpr size_t kLongestMachineId = 259;

std::string ReadComputerName() {
  wchar_t name[MAX_PATH];
  DWORD size = std::size(name);
  return ::GetComputerNameW(name, &size) ? base::WideToUtf8(name) : std::string();
}

uint32_t SumCpuVendorWords() {
  uint32_t registers[4] = {};
  __cpuid(0, registers[0], registers[1], registers[2], registers[3]);
  uint32_t sum = 0;
  for (const uint32_t value : registers) sum += LOWORD(value) + HIWORD(value);
  return sum;
}

std::string ComputeMachineId() {
  std::string id = ReadComputerName() + std::to_string(SumCpuVendorWords());
  if (uint32_t hash = 0; GetAdaptersHash(hash)) id += std::to_string(hash);
  return id.substr(0, kLongestMachineId);
}

uint16_t FoldAdapter(const IP_ADAPTER_INFO* adapter) {
  if (!adapter) return 0;
  return FoldAdapterAddress({adapter->Address, std::min<size_t>(adapter->AddressLength, sizeof adapter->Address)});
}

std::string LookUpOwnAddress() {
  char host_name[128];
  if (::gethostname(host_name, sizeof host_name) != 0) return {};
  const hostent* host = ::gethostbyname(host_name);
  if (!host || host->h_addrtype != AF_INET || !host->h_addr_list[0]) return {};
  return ::inet_ntoa(*reinterpret_cast<const in_addr*>(host->h_addr_list[0]));
}

}  // namespace

std::string GetMachineId() {
  static const std::string id = ComputeMachineId();
  return id;
}

bool GetAdaptersHash(uint32_t& out) {
  std::vector<IP_ADAPTER_INFO> adapters(kAdapterBufferSize / sizeof(IP_ADAPTER_INFO) + 1);
  ULONG size = kAdapterBufferSize;
  if (::GetAdaptersInfo(adapters.data(), &size) != ERROR_SUCCESS) return false;
  out = CombineAdapterFolds(FoldAdapter(&adapters.front()), FoldAdapter(adapters.front().Next));
  return true;
}

uint16_t FoldAdapterAddress(std::span<const uint8_t> address) {
  uint16_t sum = 0;
  for (size_t i = 0; i < address.size(); ++i) sum += i % 2 == 0 ? address[i] : address[i] << 8;
  return sum;
}

uint32_t CombineAdapterFolds(uint16_t first, uint16_t second) {
  return uint32_t{std::min(first, second)} << 16 | std::max(first, second);
}

std::string GetMachineGuid() { return RegReadStringHKLM(L"SOFTWARE\\Microsoft\\Cryptography\\", "MachineGuid"); }

std::string GetCpuName() {
  return RegReadStringHKLM(L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\", "ProcessorNameString");
}

std::string GetOsProductName() { return RegReadStringHKLM(kWindowsVersionKey, "ProductName"); }

std::string GetOsVersionString() {
  return RegReadDwordTextHKLM(kWindowsVersionKey, "CurrentMajorVersionNumber") + "." +
         RegReadDwordTextHKLM(kWindowsVersionKey, "CurrentMinorVersionNumber") + "." +
         RegReadStringHKLM(kWindowsVersionKey, "CurrentBuild");
}

bool GetUtcDateTime(std::string& date, std::string& time) {
  SYSTEMTIME now;
  ::GetSystemTime(&now);
  date = base::StringPrintf("%4d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  time = base::StringPrintf("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  return true;
}

std::string GetFirstLocalIpv4() {
  // Winsock counts its users, so this does not depend on the download engine having started it.
  WSADATA winsock;
  if (::WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return {};
  std::string address = LookUpOwnAddress();
  ::WSACleanup();
  return address;
}

bool GetUserCountryCode(std::string& out) {
  wchar_t code[MAX_PATH];
  if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, code, std::size(code)) == 0) return false;
  out = base::WideToUtf8(code);
  return true;
}
