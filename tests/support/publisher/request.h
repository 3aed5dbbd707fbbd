// A request as the local publisher received it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace test {

struct Request {
  std::string method;
  std::string target;                          // As it was sent: encoded, with the query.
  std::string path;                            // Decoded, with the leading slash, without the query.
  std::string query;                           // Decoded.
  std::map<std::string, std::string> headers;  // By lower-case name.
  std::string body;
  std::chrono::steady_clock::time_point received{};  // When the publisher had read it.
  // When the publisher had written the last byte of its answer. None while the answer goes, or when it was cut short.
  std::optional<std::chrono::steady_clock::time_point> answered{};

  // The value of a header, or an empty text.
  std::string Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
  }

  friend void PrintTo(const Request& request, std::ostream* out) { *out << request.method << " " << request.target; }
};

}  // namespace test
