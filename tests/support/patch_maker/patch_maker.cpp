// Makes patch files as a publisher would. It shares no code with the launcher's appliers.
#include "support/patch_maker/patch_maker.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace test {
namespace {

// The shortest run of old bytes that is worth a triple.
constexpr int64_t kAnchorSize = 32;

void AppendLittleEndian(std::string& out, uint64_t value, int byte_count) {
  for (int i = 0; i < byte_count; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void AppendSignMagnitude(std::string& out, int64_t value) {
  const uint64_t sign = value < 0 ? uint64_t{1} << 63 : 0;
  AppendLittleEndian(out, sign | std::abs(value), 8);
}

// How many bytes to take as differences where both texts begin: up to the point at which agreeing bytes lead the
// others by most. So a match runs on across small edits.
int64_t MatchLength(std::string_view old_bytes, std::string_view new_bytes) {
  const int64_t limit = std::min(std::ssize(old_bytes), std::ssize(new_bytes));
  int64_t length = 0;
  int64_t deficit = 0;  // Against the best point so far.
  for (int64_t i = 0; i < limit && deficit < kAnchorSize; ++i) {
    deficit += old_bytes[i] == new_bytes[i] ? -1 : 1;
    if (deficit < 0) {
      deficit = 0;
      length = i + 1;
    }
  }
  return length;
}

// Indexes the old file in aligned blocks and looks for them at every position of the new one.
std::vector<PatchTriple> FindTriples(std::string_view old_bytes, std::string_view new_bytes) {
  std::unordered_map<std::string_view, int64_t> anchors(old_bytes.size() / kAnchorSize);
  for (int64_t at = 0; at + kAnchorSize <= std::ssize(old_bytes); at += kAnchorSize) {
    anchors.emplace(old_bytes.substr(at, kAnchorSize), at);
  }

  std::vector<PatchTriple> triples;
  for (int64_t old_at = 0, new_at = 0; new_at < std::ssize(new_bytes);) {
    PatchTriple& triple = triples.emplace_back();
    triple.add = MatchLength(old_bytes.substr(old_at), new_bytes.substr(new_at));
    old_at += triple.add;
    for (new_at += triple.add; new_at < std::ssize(new_bytes); ++new_at, ++triple.copy) {
      const auto anchor = anchors.find(new_bytes.substr(new_at, kAnchorSize));
      if (anchor == anchors.end()) continue;
      triple.seek = anchor->second - old_at;
      old_at = anchor->second;
      break;
    }
  }
  return triples;
}

}  // namespace

std::string MakePatch(std::string_view old_bytes, std::string_view new_bytes) {
  return MakePatch(old_bytes, new_bytes, FindTriples(old_bytes, new_bytes));
}

std::string MakePatch(std::string_view old_bytes, std::string_view new_bytes, const std::vector<PatchTriple>& triples) {
  std::string diff;
  std::string extra;
  diff.reserve(new_bytes.size());
  int64_t old_at = 0;
  int64_t new_at = 0;
  for (const PatchTriple& triple : triples) {
    for (int64_t i = 0; i < triple.add; ++i, ++old_at, ++new_at) {
      const bool inside = old_at >= 0 && old_at < std::ssize(old_bytes);
      diff.push_back(static_cast<char>(new_bytes.at(new_at) - (inside ? old_bytes[old_at] : 0)));
    }
    extra += new_bytes.substr(new_at, triple.copy);
    new_at += triple.copy;
    old_at += triple.seek;
  }
  return PackPatch(MakeRawPatch(triples, diff, extra, std::ssize(new_bytes)));
}

std::string MakeRawPatch(const std::vector<PatchTriple>& triples, std::string_view diff, std::string_view extra,
                         int64_t new_size) {
  std::string control;
  for (const PatchTriple& triple : triples) {
    for (const int64_t value : {triple.add, triple.copy, triple.seek}) AppendSignMagnitude(control, value);
  }
  std::string patch = "BSDIFN40";
  for (const int64_t value : {std::ssize(control), std::ssize(diff), new_size}) AppendSignMagnitude(patch, value);
  patch.append(control).append(diff).append(extra);
  return patch;
}

std::string PackPatch(std::string_view raw_patch) {
  const auto raw_size = static_cast<uLong>(raw_patch.size());
  uLongf stream_size = compressBound(raw_size);
  std::string stream(stream_size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &stream_size, reinterpret_cast<const Bytef*>(raw_patch.data()),
            raw_size, Z_BEST_SPEED);
  std::string container;
  AppendLittleEndian(container, raw_size, 4);
  AppendLittleEndian(container, stream_size, 4);
  container.append(stream, 0, stream_size);
  return container;
}

}  // namespace test
