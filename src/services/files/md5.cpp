// The MD5 message digest of RFC 1321.
#include "services/files/md5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// Words are copied to and from bytes as they lie in memory.
static_assert(std::endian::native == std::endian::little);

constexpr size_t kStepCount = 64;
constexpr size_t kStepsPerRound = 16;

// The integer part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[kStepCount] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Each round walks the block's sixteen words from its own start, with its own stride.
constexpr size_t kFirstWords[4] = {0, 1, 5, 0};
constexpr size_t kWordStrides[4] = {1, 5, 3, 7};

// The speed of MD5 is the length of the chain from one step's result, b, to the next. So each round function is
// arranged to use b as late and as little as it can.
template <size_t kStep>
[[gnu::always_inline]] inline void Step(std::array<uint32_t, 4>& state, const uint8_t* block) {
  constexpr size_t kRound = kStep / kStepsPerRound;
  constexpr size_t kWord = (kFirstWords[kRound] + kWordStrides[kRound] * kStep) % kStepsPerRound;
  uint32_t word;
  std::memcpy(&word, block + kWord * sizeof word, sizeof word);

  const auto [a, b, c, d] = state;
  uint32_t early = a + word + kSines[kStep];
  uint32_t late;
  if constexpr (kRound == 0) {
    late = d ^ (b & (c ^ d));
  } else if constexpr (kRound == 1) {
    early += c & ~d;  // It shares no bit with the other half, so adding them is the same as or-ing them.
    late = b & d;
  } else if constexpr (kRound == 2) {
    late = b ^ (c ^ d);
  } else {
    late = c ^ (b | ~d);
  }
  asm("" : "+r"(early));  // Keeps the optimiser from regrouping the sum.
  state = {d, b + std::rotl(early + late, kShifts[kRound][kStep % 4]), b, c};
}

template <size_t... kSteps>
[[gnu::always_inline]] inline void RunSteps(std::array<uint32_t, 4>& state, const uint8_t* block,
                                            std::index_sequence<kSteps...>) {
  (Step<kSteps>(state, block), ...);
}

}  // namespace

void MD5::Init() {
  state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  byteCount_ = 0;
  digestValid_ = false;
}

void MD5::Update(const void* bytes, size_t length) {
  const auto* input = static_cast<const uint8_t*>(bytes);
  digestValid_ = false;
  while (length > 0) {
    const size_t buffered = byteCount_ % kBlockSize;
    const size_t taken = std::min(length, kBlockSize - buffered);
    if (taken == kBlockSize) {
      Transform(input);
    } else {
      std::memcpy(buffer_.data() + buffered, input, taken);
      if (buffered + taken == kBlockSize) Transform(buffer_.data());
    }
    input += taken;
    length -= taken;
    byteCount_ += taken;
  }
}

const MD5::Digest& MD5::Final() {
  if (digestValid_) return digest_;
  constexpr uint8_t kPadding[kBlockSize] = {0x80};
  const uint64_t bit_count = byteCount_ * 8;
  MD5 ending = *this;
  ending.Update(kPadding, kBlockSize - (byteCount_ + sizeof bit_count) % kBlockSize);
  ending.Update(&bit_count, sizeof bit_count);
  digest_ = std::bit_cast<Digest>(ending.state_);
  digestValid_ = true;
  return digest_;
}

std::string MD5::HexDigest() {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : Final()) hex += {kDigits[byte >> 4], kDigits[byte & 0xf]};
  return hex;
}

void MD5::Transform(const uint8_t* block) {
  std::array<uint32_t, 4> mixed = state_;
  RunSteps(mixed, block, std::make_index_sequence<kStepCount>());
  for (size_t i = 0; i < state_.size(); ++i) state_[i] += mixed[i];
}

std::string Md5Hex(std::string_view bytes) {
  MD5 md5;
  md5.Update(bytes.data(), bytes.size());
  return md5.HexDigest();
}
