// The unit of work that is posted to a thread.
#pragma once

#include <functional>

namespace base {

using Task = std::function<void()>;

}  // namespace base
