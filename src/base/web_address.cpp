// Telling links to web pages from everything else that the shell would open.
#include "base/web_address.h"

#include <algorithm>

#include "base/string_util.h"

namespace base {

bool IsWebAddress(std::string_view address) {
  constexpr std::string_view kSchemeEnd = "://";
  constexpr std::string_view kCannotStartHost = "/\\?#: ";
  constexpr unsigned char kDelete = 0x7F;

  const size_t scheme_length = address.find(kSchemeEnd);
  if (scheme_length == address.npos) return false;
  const std::string_view scheme = address.substr(0, scheme_length);
  if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return false;

  const std::string_view rest = address.substr(scheme_length + kSchemeEnd.size());
  if (rest.empty() || kCannotStartHost.find(rest.front()) != rest.npos) return false;

  // A quote would end the argument that the shell puts on the browser's command line.
  return std::ranges::none_of(rest, [](unsigned char c) { return c < ' ' || c == kDelete || c == '"'; });
}

bool IsWebAddress(std::wstring_view address) { return IsWebAddress(WideToUtf8(address)); }

}  // namespace base
