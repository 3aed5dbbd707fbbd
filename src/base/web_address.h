// Telling links to web pages from everything else that the shell would open.
#pragma once

#include <string_view>

namespace base {

// True for an http:// or https:// address (in any case) that names a host and holds no control
// character or double quote. Check every link from a server or a page before the shell gets it.
bool IsWebAddress(std::string_view address);
bool IsWebAddress(std::wstring_view address);

}  // namespace base
