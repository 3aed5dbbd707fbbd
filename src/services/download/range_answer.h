// Finding the requested bytes in the answer to a ranged request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/download/resume_file.h"

struct RangeAnswer {
  long status = 0;
  std::optional<std::string> contentRange{};
  std::optional<int64_t> contentLength{};
};

// How many bytes of the body come before the first byte of `requested`. Empty when the body is something else: an
// error page, another range, or the page of a captive portal.
std::optional<int32_t> FindRangeInBody(const RangeAnswer& answer, const ChunkRecord& requested, int32_t file_size);
