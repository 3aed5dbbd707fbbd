// The "BSDIFN40" format: a header, control triples, a block of differences and a block of new bytes.
#include "services/patch/patch_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "services/patch/patch_applier.h"

namespace {

constexpr std::string_view kMagic = "BSDIFN40";
constexpr size_t kIntegerSize = 8;
constexpr uint8_t kSignBit = 0x80;

// One entry of the control block.
struct ControlTriple {
  int64_t addLength;
  int64_t copyLength;
  int64_t oldAdjustment;
};

// Only the low four bytes and the sign count, so 64-bit sums of these cannot overflow within a patch of 4 GiB.
int64_t DecodeInteger(std::span<const uint8_t> bytes, size_t index) {
  const std::span<const uint8_t> field = bytes.subspan(index * kIntegerSize, kIntegerSize);
  int32_t magnitude;
  std::memcpy(&magnitude, field.data(), sizeof magnitude);
  return field.back() & kSignBit ? -int64_t{magnitude} : magnitude;
}

// Reads one block. It is bounded by the end of the patch, not by the start of the next block.
class PatchStream {
 public:
  PatchStream(std::span<const uint8_t> patch, size_t start) : rest_(patch.subspan(start)) {}

  std::optional<std::span<const uint8_t>> Take(size_t length) {
    if (length > rest_.size()) return std::nullopt;
    return std::exchange(rest_, rest_.subspan(length)).first(length);
  }

  std::optional<ControlTriple> TakeTriple() {
    const auto bytes = Take(3 * kIntegerSize);
    if (!bytes) return std::nullopt;
    return ControlTriple{DecodeInteger(*bytes, 0), DecodeInteger(*bytes, 1), DecodeInteger(*bytes, 2)};
  }

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace

std::optional<PatchHeader> ParsePatchHeader(std::span<const uint8_t> patch) {
  if (patch.size() < kPatchHeaderSize || !std::ranges::equal(patch.first(kMagic.size()), kMagic)) return std::nullopt;
  const std::span<const uint8_t> fields = patch.subspan(kMagic.size());
  const int64_t control_length = DecodeInteger(fields, 0);
  const int64_t diff_length = DecodeInteger(fields, 1);
  const int64_t new_size = DecodeInteger(fields, 2);
  if (control_length < 0 || diff_length < 0 || new_size < 0 || !std::in_range<int32_t>(new_size)) return std::nullopt;
  const size_t diff_start = kPatchHeaderSize + control_length;
  return PatchHeader{diff_start, diff_start + diff_length, static_cast<int32_t>(new_size)};
}

bool CanFillNewFile(std::span<const uint8_t> patch, const PatchHeader& header) {
  const auto bytes_from = [patch](size_t start) { return patch.size() - std::min(start, patch.size()); };
  return std::cmp_less_equal(header.newSize, bytes_from(header.diffStart) + bytes_from(header.extraStart));
}

int RunPatch(std::span<const uint8_t> patch, const PatchHeader& header, PatchSink& sink) {
  PatchStream control(patch, kPatchHeaderSize);
  PatchStream diff(patch, header.diffStart);
  PatchStream extra(patch, header.extraStart);
  int64_t old_position = 0;
  for (int64_t missing = header.newSize; missing > 0;) {
    const std::optional<ControlTriple> triple = control.TakeTriple();
    if (!triple) return PatchDetail::kControlTruncated;
    if (triple->addLength < 0 || triple->copyLength < 0 || triple->addLength > missing) return PatchDetail::kBadLength;

    const auto diff_bytes = diff.Take(triple->addLength);
    if (!diff_bytes || !sink.Add(*diff_bytes, old_position)) return PatchDetail::kAddFailed;
    missing -= triple->addLength;

    if (triple->copyLength > missing) return PatchDetail::kCopyBeyondNewSize;
    const auto extra_bytes = extra.Take(triple->copyLength);
    if (!extra_bytes || !sink.Copy(*extra_bytes)) return PatchDetail::kCopyFailed;
    missing -= triple->copyLength;

    if (!sink.ShouldContinue()) return PatchDetail::kQuitRequested;
    old_position += triple->addLength + triple->oldAdjustment;
  }
  return PatchDetail::kNone;
}

std::optional<OldOverlap> OverlapWithOldFile(int64_t old_position, size_t length, int64_t old_size) {
  const int64_t begin = std::max<int64_t>(old_position, 0);
  const int64_t end = std::min(old_position + static_cast<int64_t>(length), old_size);
  if (begin >= end) return std::nullopt;
  return OldOverlap{static_cast<size_t>(begin - old_position), begin, static_cast<size_t>(end - begin)};
}

void AddBytes(uint8_t* target, const uint8_t* source, size_t length) {
  // Spelled out, because the optimiser leaves a plain loop at one byte a step.
  using Lanes [[gnu::vector_size(16)]] = uint8_t;
  size_t i = 0;
  for (; i + sizeof(Lanes) <= length; i += sizeof(Lanes)) {
    Lanes sum, addend;
    std::memcpy(&sum, target + i, sizeof sum);
    std::memcpy(&addend, source + i, sizeof addend);
    sum += addend;
    std::memcpy(target + i, &sum, sizeof sum);
  }
  for (; i < length; ++i) target[i] += source[i];
}
