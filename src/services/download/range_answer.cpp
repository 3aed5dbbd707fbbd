// Finding the requested bytes in the answer to a ranged request.
#include "services/download/range_answer.h"

#include <charconv>
#include <string_view>

#include "base/string_util.h"
#include "services/download/curl_handle.h"

namespace {

// The first number of "bytes 100-199/1000".
std::optional<int64_t> ParseRangeStart(std::string_view content_range) {
  constexpr std::string_view kUnit = "bytes ";
  if (!base::EqualsIgnoreCase(content_range.substr(0, kUnit.size()), kUnit)) return std::nullopt;
  const char* const last = content_range.data() + content_range.size();
  int64_t start = 0;
  const auto [next, error] = std::from_chars(content_range.data() + kUnit.size(), last, start);
  if (error != std::errc() || next == last || *next != '-') return std::nullopt;
  return start;
}

}  // namespace

std::optional<int32_t> FindRangeInBody(const RangeAnswer& answer, const ChunkRecord& requested, int32_t file_size) {
  if (answer.status != kHttpOk && answer.status != kHttpPartialContent) return std::nullopt;

  const std::optional<int64_t> start = answer.contentRange ? ParseRangeStart(*answer.contentRange) : std::nullopt;
  if (answer.status == kHttpPartialContent) return start == requested.begin ? std::optional(0) : std::nullopt;

  // A 200 means the whole file, unless it shows that it is just the range.
  if (answer.contentLength >= file_size) return requested.begin;
  if (start == requested.begin) return 0;
  if (start > 0) return std::nullopt;
  if (!answer.contentLength) return requested.begin;
  if (answer.contentLength == requested.BytesLeft()) return 0;
  return std::nullopt;
}
