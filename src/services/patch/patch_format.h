// The "BSDIFN40" format: a header, control triples, a block of differences and a block of new bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr size_t kPatchHeaderSize = 32;

struct PatchHeader {
  size_t diffStart;  // Offsets into the patch. They may lie beyond its end.
  size_t extraStart;
  int32_t newSize;
};

// Empty when the patch is too short, lacks the magic, or has a negative size.
std::optional<PatchHeader> ParsePatchHeader(std::span<const uint8_t> patch);

// Whether the patch holds enough bytes to fill the new file that it announces.
bool CanFillNewFile(std::span<const uint8_t> patch, const PatchHeader& header);

// Receives the new file from front to back. A false result stops the patch.
class PatchSink {
 public:
  // The next bytes are `diff` plus the old file's bytes from `old_position` on, which may lie outside that file.
  virtual bool Add(std::span<const uint8_t> diff, int64_t old_position) = 0;

  // The next bytes are `extra`.
  virtual bool Copy(std::span<const uint8_t> extra) = 0;

  // Asked after every triple.
  virtual bool ShouldContinue() { return true; }

 protected:
  ~PatchSink() = default;
};

// Follows the control triples until the new file is complete, never giving `sink` more than the header's new size.
// Both blocks must start inside the patch. Returns a PatchDetail.
int RunPatch(std::span<const uint8_t> patch, const PatchHeader& header, PatchSink& sink);

// The part of an add step that the old file reaches.
struct OldOverlap {
  size_t skipped;  // Bytes of the step that come before it.
  int64_t oldPosition;
  size_t length;
};
std::optional<OldOverlap> OverlapWithOldFile(int64_t old_position, size_t length, int64_t old_size);

// target[i] += source[i], modulo 256.
void AddBytes(uint8_t* target, const uint8_t* source, size_t length);
