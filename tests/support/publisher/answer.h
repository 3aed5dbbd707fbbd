// Answering one request, properly or with a fault.
#pragma once

#include <functional>
#include <string>

#include "support/publisher/connection.h"
#include "support/publisher/fault.h"
#include "support/publisher/request.h"

namespace test {

// Sends `content`, or the range of it that was asked for; 404 when it is null. A stall or a throttle lasts while
// `fault_holds`. Returns whether the connection stays open.
bool SendAnswer(Connection& connection, const Request& request, const std::string* content, const Fault& fault,
                const std::function<bool()>& fault_holds);

}  // namespace test
