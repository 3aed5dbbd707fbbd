// Answering one request, properly or with a fault.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "support/publisher/connection.h"
#include "support/publisher/fault.h"
#include "support/publisher/request.h"

namespace test {

// Sends `content`, or the range of it that was asked for; 404 when it is null. A stall or a throttle lasts while
// `fault_holds`, and so does the wait for `begin`, before the answer's first byte. A paced body goes no sooner than
// `pace_start`. Returns whether the answer went whole, and the connection stays open.
bool SendAnswer(Connection& connection, const Request& request, const std::string* content, const Fault& fault,
                const std::function<bool()>& fault_holds,
                std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::time_point::min(),
                std::chrono::steady_clock::time_point pace_start = std::chrono::steady_clock::time_point::min());

}  // namespace test
