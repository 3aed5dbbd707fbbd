// Byte counts as the windows show them.
#pragma once

#include <cstdint>
#include <string>

// Two decimals in the largest of G, M and KB that fits, padded to five characters: " 1.00G", "128.00M", " 0.50KB".
std::wstring FormatByteSize(uint64_t bytes);
