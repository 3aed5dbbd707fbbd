// A small HTTP/1.1 server on loopback, with a thread for each connection.
#include "support/publisher/http_server.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <future>
#include <list>
#include <optional>
#include <sstream>
#include <utility>

namespace test {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view digits = text.substr(i + 1, 2);
    uint8_t byte = 0;
    if (text[i] == '%' && digits.size() == 2 &&
        std::from_chars(digits.begin(), digits.end(), byte, 16).ptr == digits.end()) {
      decoded += static_cast<char>(byte);
      i += digits.size();
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

Request ParseHead(const std::string& head) {
  Request request;
  std::istringstream stream(head);
  std::string protocol;
  stream >> request.method >> request.target >> protocol;
  const size_t question_mark = request.target.find('?');
  request.path = PercentDecode(request.target.substr(0, question_mark));
  if (question_mark != std::string::npos) request.query = PercentDecode(request.target.substr(question_mark + 1));

  for (std::string name, value; std::getline(stream >> std::ws, name, ':') && std::getline(stream, value, '\r');) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    request.headers[name] = value.erase(0, value.find_first_not_of(' '));
  }
  return request;
}

// `input` carries the bytes that were read ahead from one call to the next.
std::optional<Request> ReadRequest(Connection& connection, std::string& input) {
  while (input.find(kEndOfHead) == std::string::npos) {
    if (!connection.Read(input)) return std::nullopt;
  }
  const size_t head_size = input.find(kEndOfHead) + kEndOfHead.size();
  Request request = ParseHead(input.substr(0, head_size));
  input.erase(0, head_size);

  const size_t body_size = std::strtoull(request.Header("content-length").c_str(), nullptr, 10);
  while (input.size() < body_size) {
    if (!connection.Read(input)) return std::nullopt;
  }
  request.body = input.substr(0, body_size);
  input.erase(0, body_size);
  return request;
}

void Serve(Connection connection, const HttpServer::Handler& handler) {
  std::string input;
  while (const std::optional<Request> request = ReadRequest(connection, input)) {
    if (!handler(*request, connection)) return;
  }
}

}  // namespace

HttpServer::HttpServer(uint16_t port, SSL_CTX* tls, Handler handler)
    : listener_(Socket::Listen(port)),
      port_(listener_ ? listener_.Port() : 0),
      tls_(tls),
      handler_(std::move(handler)) {
  if (listener_) thread_ = std::jthread([this](const std::stop_token& stop) { AcceptConnections(stop); });
}

void HttpServer::AcceptConnections(const std::stop_token& stop) const {
  // Each future waits for its thread when it goes.
  std::list<std::future<void>> connections;
  while (Socket socket = listener_.Accept(stop)) {
    connections.remove_if(
        [](const auto& each) { return each.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    connections.push_back(
        std::async(std::launch::async, Serve, Connection(std::move(socket), tls_, stop), std::cref(handler_)));
  }
}

}  // namespace test
