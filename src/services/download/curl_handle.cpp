// Owners of libcurl's handles, and the options that every request shares.
#include "services/download/curl_handle.h"

#include <string_view>

#include "base/string_util.h"
#include "services/download/root_certificates.h"
#include "services/download/url.h"

namespace {

constexpr long kMaxRedirections = 10;
constexpr char kWebProtocols[] = "http,https";

struct CurlLibrary {
  CurlLibrary() { curl_global_init(CURL_GLOBAL_ALL); }
  ~CurlLibrary() { curl_global_cleanup(); }
};

bool IsSecure(std::string_view url) {
  constexpr std::string_view kScheme = "https:";
  return base::EqualsIgnoreCase(url.substr(0, kScheme.size()), kScheme);
}

}  // namespace

void InitializeCurl() { static const CurlLibrary library; }

void SetRequestTarget(CURL* easy, const std::string& url, const Timeouts& timeouts) {
  curl_easy_setopt(easy, CURLOPT_URL, EncodeUrl(url).c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
  TrustWindowsRoots(easy);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
}

void FollowRedirections(CURL* easy, const std::string& url) {
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirections);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsSecure(url) ? "https" : kWebProtocols);
}

long GetHttpStatus(CURL* easy) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}
