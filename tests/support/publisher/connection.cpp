// Loopback sockets, plain or with TLS, whose blocking calls give up when a stop is requested.
#include "support/publisher/connection.h"

#include <algorithm>
#include <utility>

namespace test {
namespace {

constexpr long kStopCheckMicroseconds = 10'000;
constexpr size_t kReadSize = 16 << 10;
constexpr size_t kWriteSize = 256 << 10;

struct Winsock {
  Winsock() {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { ::WSACleanup(); }
};

}  // namespace

Socket::Socket(SOCKET socket) : handle_(reinterpret_cast<HANDLE>(socket)) {
  if (!handle_) return;
  u_long on = 1;
  ::ioctlsocket(socket, FIONBIO, &on);
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof(on));
  ::SetHandleInformation(handle_.get(), HANDLE_FLAG_INHERIT, 0);
}

void Socket::Close(HANDLE socket) { ::closesocket(reinterpret_cast<SOCKET>(socket)); }

Socket Socket::Listen(uint16_t port) {
  static const Winsock winsock;
  Socket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = ::htons(port);
  address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(socket.get(), SOMAXCONN) != 0) {
    socket.handle_.reset();
  }
  return socket;
}

uint16_t Socket::Port() const {
  sockaddr_in address{};
  int size = sizeof(address);
  ::getsockname(get(), reinterpret_cast<sockaddr*>(&address), &size);
  return ::ntohs(address.sin_port);
}

Socket Socket::Accept(const std::stop_token& stop) const {
  while (Wait(Direction::kRead, stop)) {
    if (Socket socket(::accept(get(), nullptr, nullptr)); socket) return socket;
  }
  return Socket(INVALID_SOCKET);
}

bool Socket::Wait(Direction direction, const std::stop_token& stop) const {
  while (!stop.stop_requested()) {
    fd_set sockets{1, {get()}};
    timeval timeout{0, kStopCheckMicroseconds};
    const int ready = direction == Direction::kRead ? ::select(0, &sockets, nullptr, nullptr, &timeout)
                                                    : ::select(0, nullptr, &sockets, nullptr, &timeout);
    if (ready != 0) return ready > 0;
  }
  return false;
}

Connection::Connection(Socket socket, SSL_CTX* tls, std::stop_token stop)
    : socket_(std::move(socket)), tls_(tls ? SSL_new(tls) : nullptr), stop_(std::move(stop)) {
  if (!tls_) return;
  SSL_set_fd(tls_.get(), static_cast<int>(socket_.get()));
  SSL_set_accept_state(tls_.get());
}

bool Connection::Read(std::string& buffer) {
  char bytes[kReadSize];
  while (true) {
    const int count = tls_ ? SSL_read(tls_.get(), bytes, kReadSize) : ::recv(socket_.get(), bytes, kReadSize, 0);
    if (count > 0) {
      buffer.append(bytes, count);
      return true;
    }
    if (!WaitToRetry(count, Socket::Direction::kRead)) return false;
  }
}

bool Connection::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const int size = static_cast<int>(std::min(bytes.size(), kWriteSize));
    const int count = tls_ ? SSL_write(tls_.get(), bytes.data(), size) : ::send(socket_.get(), bytes.data(), size, 0);
    if (count > 0) {
      bytes.remove_prefix(count);
    } else if (!WaitToRetry(count, Socket::Direction::kWrite)) {
      return false;
    }
  }
  return true;
}

bool Connection::WaitToRetry(int result, Socket::Direction direction) {
  if (!tls_) return result < 0 && ::WSAGetLastError() == WSAEWOULDBLOCK && socket_.Wait(direction, stop_);
  switch (SSL_get_error(tls_.get(), result)) {
    case SSL_ERROR_WANT_READ:
      return socket_.Wait(Socket::Direction::kRead, stop_);
    case SSL_ERROR_WANT_WRITE:
      return socket_.Wait(Socket::Direction::kWrite, stop_);
    default:
      return false;
  }
}

}  // namespace test
