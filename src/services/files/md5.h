// The MD5 message digest of RFC 1321.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  MD5() { Init(); }

  // Starts over.
  void Init();

  void Update(const void* bytes, size_t length);

  // The digest of the bytes added so far. More bytes may follow.
  const Digest& Final();

  // Final as 32 lowercase hexadecimal digits, the form in which digests are stored and compared.
  std::string HexDigest();

 private:
  static constexpr size_t kBlockSize = 64;

  void Transform(const uint8_t* block);

  std::array<uint32_t, 4> state_;
  uint64_t byteCount_;
  std::array<uint8_t, kBlockSize> buffer_{};
  Digest digest_{};
  bool digestValid_;
};

// The digest of `bytes` in text form.
std::string Md5Hex(std::string_view bytes);
