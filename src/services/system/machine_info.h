// Facts about the machine, for the directory request and telemetry. What cannot be read comes back empty.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The computer name, a checksum of the processor's vendor, and GetAdaptersHash. Computed once.
std::string GetMachineId();

// A hash of the physical addresses of the first two network adapters.
bool GetAdaptersHash(uint32_t& out);

// The wrapping sum of a physical address read as little-endian 16-bit words.
uint16_t FoldAdapterAddress(std::span<const uint8_t> address);

// Joins two folded addresses so that the order in which Windows lists the adapters does not matter.
uint32_t CombineAdapterFolds(uint16_t first, uint16_t second);

std::string GetMachineGuid();
std::string GetCpuName();
std::string GetOsProductName();

// Major, minor and build, as in "10.0.19045".
std::string GetOsVersionString();

// Now, as in "2026-02-03" and "09:05:00". Always true.
bool GetUtcDateTime(std::string& date, std::string& time);

std::string GetFirstLocalIpv4();

// The user's ISO 3166 country code, as in "CN".
bool GetUserCountryCode(std::string& out);
