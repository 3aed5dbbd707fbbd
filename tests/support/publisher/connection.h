// Loopback sockets, plain or with TLS, whose blocking calls give up when a stop is requested.
#pragma once

#include <winsock2.h>

#include <openssl/ssl.h>

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/scoped_handle.h"

namespace test {

// A socket that does not block and is not inherited by the programs that tests start.
class Socket {
 public:
  // Invalid when the port is taken. Port 0 is any free one.
  static Socket Listen(uint16_t port);

  explicit operator bool() const { return static_cast<bool>(handle_); }
  SOCKET get() const { return reinterpret_cast<SOCKET>(handle_.get()); }
  uint16_t Port() const;

  // Invalid once a stop is requested.
  Socket Accept(const std::stop_token& stop) const;

  enum class Direction { kRead, kWrite };
  // False when a stop is requested first.
  bool Wait(Direction direction, const std::stop_token& stop) const;

 private:
  static void Close(HANDLE socket);

  explicit Socket(SOCKET socket);

  base::ScopedSystemHandle<&Close> handle_;
};

class Connection {
 public:
  // `tls` is null for a plain connection.
  Connection(Socket socket, SSL_CTX* tls, std::stop_token stop);

  const std::stop_token& stop() const { return stop_; }

  // Appends at least one byte. Both give false when the connection has ended or a stop is requested.
  bool Read(std::string& buffer);
  bool Write(std::string_view bytes);

 private:
  // Whether the call that returned `result` is to be repeated, after waiting until that makes sense.
  bool WaitToRetry(int result, Socket::Direction direction);

  Socket socket_;
  base::Scoped<SSL*, &SSL_free> tls_;
  std::stop_token stop_;
};

}  // namespace test
