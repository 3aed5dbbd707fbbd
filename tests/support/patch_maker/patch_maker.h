// Makes patch files as a publisher would. It shares no code with the launcher's appliers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Take `add` bytes as differences from the old file, then `copy` bytes as they are, then move in the old file by
// `seek`.
struct PatchTriple {
  int64_t add = 0;
  int64_t copy = 0;
  int64_t seek = 0;
};

// The content of a ".patch" or ".pndiff" file that turns `old_bytes` into `new_bytes`. It is small when the new file
// is an edited, shifted or reordered old one.
std::string MakePatch(std::string_view old_bytes, std::string_view new_bytes);

// The same along given triples, whose add and copy lengths must sum to the size of `new_bytes`.
std::string MakePatch(std::string_view old_bytes, std::string_view new_bytes, const std::vector<PatchTriple>& triples);

// For malformed patches, the two layers on their own. Nothing is checked.
std::string MakeRawPatch(const std::vector<PatchTriple>& triples, std::string_view diff, std::string_view extra,
                         int64_t new_size);
std::string PackPatch(std::string_view raw_patch);

}  // namespace test
