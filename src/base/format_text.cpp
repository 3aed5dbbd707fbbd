// Filling in printf-style texts that come from outside the program.
#include "base/format_text.h"

namespace base {
namespace {

// The length of the placeholder that `text` starts with; 0 when it starts with none.
size_t PlaceholderLength(std::wstring_view text) {
  constexpr std::wstring_view kSizePrefixes = L"lhw";
  constexpr std::wstring_view kConversions = L"sSdiu";
  if (!text.starts_with(L'%')) return 0;
  const size_t conversion = text.find_first_not_of(kSizePrefixes, 1);
  if (conversion == text.npos || kConversions.find(text[conversion]) == text.npos) return 0;
  return conversion + 1;
}

}  // namespace

std::wstring FormatText(std::wstring_view text, std::initializer_list<std::wstring_view> arguments) {
  constexpr std::wstring_view kEscapedPercent = L"%%";
  std::wstring result;
  auto argument = arguments.begin();
  while (!text.empty()) {
    const size_t placeholder = argument == arguments.end() ? 0 : PlaceholderLength(text);
    if (placeholder > 0) {
      result += *argument++;
      text.remove_prefix(placeholder);
    } else {
      result += text.front();
      text.remove_prefix(text.starts_with(kEscapedPercent) ? kEscapedPercent.size() : 1);
    }
  }
  return result;
}

}  // namespace base
