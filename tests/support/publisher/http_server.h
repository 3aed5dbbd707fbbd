// A small HTTP/1.1 server on loopback, with a thread for each connection.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "support/publisher/connection.h"
#include "support/publisher/request.h"

namespace test {

class HttpServer {
 public:
  // Writes the whole answer, and returns whether the connection stays open.
  using Handler = std::function<bool(const Request&, Connection&)>;

  // `tls` is null for plain HTTP.
  HttpServer(uint16_t port, SSL_CTX* tls, Handler handler);

  // 0 when the port was taken.
  uint16_t port() const { return port_; }

 private:
  void AcceptConnections(const std::stop_token& stop) const;

  const Socket listener_;
  const uint16_t port_;
  SSL_CTX* const tls_;
  const Handler handler_;
  std::jthread thread_;
};

}  // namespace test
