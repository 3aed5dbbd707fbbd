// The traditional ZIP encryption, which a stock minizip leaves out of its reader.
#include "ui/resources/zip_cipher.h"

#include <zlib.h>

namespace ui {
namespace {

constexpr size_t kHeaderSize = 12;

// Three keys that are stirred with every plain byte, the password's first.
class KeyStream {
 public:
  explicit KeyStream(std::string_view password) {
    for (const char plain : password) Stir(plain);
  }

  char Decrypt(char encrypted) {
    const uint32_t seed = (third_ & 0xFFFF) | 2;
    const auto plain = static_cast<char>(encrypted ^ ((seed * (seed ^ 1)) >> 8));
    Stir(plain);
    return plain;
  }

 private:
  static uint32_t CrcStep(uint32_t crc, uint32_t byte) { return get_crc_table()[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

  void Stir(char plain) {
    constexpr uint32_t kMultiplier = 0x08088405;
    first_ = CrcStep(first_, static_cast<uint8_t>(plain));
    second_ = (second_ + (first_ & 0xFF)) * kMultiplier + 1;
    third_ = CrcStep(third_, second_ >> 24);
  }

  uint32_t first_ = 0x12345678;
  uint32_t second_ = 0x23456789;
  uint32_t third_ = 0x34567890;
};

}  // namespace

std::optional<std::string> DecryptZipData(std::string stored, std::string_view password, uint8_t check_byte) {
  KeyStream keys(password);
  for (char& byte : stored) byte = keys.Decrypt(byte);
  if (stored.size() < kHeaderSize || static_cast<uint8_t>(stored[kHeaderSize - 1]) != check_byte) {
    return {};
  }
  return stored.substr(kHeaderSize);
}

}  // namespace ui
