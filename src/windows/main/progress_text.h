// The numbers and texts with which the panels show how far a download has come.
#pragma once

#include <cstdint>
#include <string>

namespace MainComponents {

struct ByteProgress {
  int64_t total = 0;
  int64_t done = 0;

  // A download of nothing is complete.
  float Percent() const;
  // "(128.00M/ 1.00G)"
  std::wstring SizeText() const;
};

// Puts the sign on the side of `number` that the language with that index wants.
std::wstring WithPercentSign(const std::wstring& number, int32_t language_type);

}  // namespace MainComponents
