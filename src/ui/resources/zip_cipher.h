// The traditional ZIP encryption, which a stock minizip leaves out of its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Turns the stored bytes of an encrypted entry into its compressed data. The header in front of
// that data must end in `check_byte`; when it does not, the password is wrong.
std::optional<std::string> DecryptZipData(std::string stored, std::string_view password, uint8_t check_byte);

}  // namespace ui
