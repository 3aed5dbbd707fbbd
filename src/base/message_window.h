// A hidden window that only receives messages, for code that needs a window procedure but shows nothing.
#pragma once

#include <windows.h>

#include "base/scoped_handle.h"

namespace base {

// Registers `class_name` for `procedure` in this module, once for the process, and makes a window of it. The class is
// never unregistered: another thread may be about to make its window from it.
ScopedWindow CreateMessageWindow(const wchar_t* class_name, WNDPROC procedure);

}  // namespace base
