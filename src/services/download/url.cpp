// Putting addresses together.
#include "services/download/url.h"

#include "base/string_util.h"

namespace {

std::string PercentEncode(std::string_view text, std::string_view also) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const unsigned char byte : text) {
    if (byte > ' ' && byte <= '~' && also.find(byte) == std::string_view::npos) {
      encoded += byte;
    } else {
      encoded += base::StringPrintf("%%%02X", byte);
    }
  }
  return encoded;
}

}  // namespace

std::string JoinUrl(const std::string& a, const std::string& b) {
  return a.empty() || a.ends_with('/') ? a + b : a + '/' + b;
}

std::string EncodeUrl(std::string_view url) { return PercentEncode(url, ""); }

std::string EncodeUrlPath(std::string_view path) { return PercentEncode(path, "#?%"); }

std::string EncodeQueryValue(std::string_view value) { return PercentEncode(value, R"(!"#$%&'()*+,/:;<=>?@[\]^`{|})"); }
