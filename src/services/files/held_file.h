// Waiting out the virus scanners and indexers that hold a file for a moment after it was written.
#pragma once

#include <functional>

// Repeats `attempt`, for a little over a second, while it fails with a last error that a held file causes. A thread
// whose waits keep ending in vain waits less and less often, so that thousands of files that are out of reach for good
// do not take a second each. After a false result GetLastError is that of the last attempt.
bool RetryWhileHeld(const std::function<bool()>& attempt);
