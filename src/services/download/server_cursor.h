// The order of retries: a few attempts on each server, one server after the other.
#pragma once

#include <cstddef>

struct ServerCursor {
  static constexpr int kAttemptsPerServer = 3;

  int attempt = 0;
  size_t serverIndex = 0;

  // Moves on to the next attempt. False when that was the last one on the last of `server_count` servers.
  bool Advance(size_t server_count) {
    if (++attempt >= kAttemptsPerServer) {
      attempt = 0;
      ++serverIndex;
    }
    return serverIndex < server_count;
  }

  // Gives up on this server, after an answer that another attempt would only repeat. False when it was the last one.
  bool NextServer(size_t server_count) {
    attempt = 0;
    ++serverIndex;
    return serverIndex < server_count;
  }
};
