// Splitting texts, and the text forms of durations and versions.
#include "services/system/text_format.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/string_util.h"

namespace {

template <typename Char>
int SplitString(std::basic_string_view<Char> text, std::basic_string_view<Char> separator,
                std::vector<std::basic_string<Char>>& out) {
  out.clear();
  if (separator.empty()) return 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(separator), text.size());
    out.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return static_cast<int>(out.size());
}

std::optional<int32_t> ParseLeadingNumber(const std::string& text) {
  char* end = nullptr;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || !std::in_range<int32_t>(number)) return std::nullopt;
  return static_cast<int32_t>(number);
}

}  // namespace

int SplitStringA(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
  return SplitString(text, separator, out);
}

int SplitStringW(std::wstring_view text, std::wstring_view separator, std::vector<std::wstring>& out) {
  return SplitString(text, separator, out);
}

std::wstring FormatHms(int32_t seconds) {
  constexpr int32_t kMinute = 60;
  constexpr int32_t kHour = 60 * kMinute;
  const int32_t hours = std::max(seconds, 0) / kHour;
  const int32_t minutes = std::max(seconds, 0) % kHour / kMinute;
  return base::StringPrintf(L"%02d:%02d:%02d", hours, minutes, seconds - hours * kHour - minutes * kMinute);
}

int32_t FormatHms(int32_t seconds, wchar_t* buffer, int32_t size) {
  const std::wstring text = FormatHms(seconds);
  if (std::ssize(text) >= size) return -1;
  std::copy_n(text.c_str(), text.size() + 1, buffer);
  return static_cast<int32_t>(text.size());
}

bool ParseVersionTriplet(std::string_view text, int32_t* first, int32_t* second, int32_t* third) {
  *first = *second = *third = 0;
  std::vector<std::string> pieces;
  if (SplitStringA(text, "_", pieces) != 3) return false;
  const std::optional<int32_t> a = ParseLeadingNumber(pieces[0]);
  const std::optional<int32_t> b = ParseLeadingNumber(pieces[1]);
  const std::optional<int32_t> c = ParseLeadingNumber(pieces[2]);
  if (!a || !b || !c) return false;
  // The servers put the build number in the middle.
  *first = *a;
  *second = *c;
  *third = *b;
  return true;
}
