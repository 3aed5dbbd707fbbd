// Builds a ZIP archive in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct ZipItem {
  std::string name;
  std::string contents;
  bool compressed = true;
  std::string password;
  std::string localExtraData;
  uint16_t versionMadeBy = 0;
  uint32_t externalAttributes = 0;
  uint32_t dosDateTime = 0x5021'6000;  // Noon on 1 January 2020.
};

// MakeZip({{"resources/lang/en.ini", "STRING_OK = OK"}})
std::string MakeZip(const std::vector<ZipItem>& items);

}  // namespace test
