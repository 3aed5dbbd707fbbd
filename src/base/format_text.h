// Filling in printf-style texts that come from outside the program.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace base {

// Safe for any `text`, so use it for language texts, which a server can override. Each %s, %ls, %S,
// %d, %i or %u (with any l, h or w in between) takes the next of the `arguments`, and %% gives a
// percent sign. Every other use of %, and a placeholder that has no argument left, stays as it is.
//   FormatText(L"Download speed: %ls/S", {speed})
std::wstring FormatText(std::wstring_view text, std::initializer_list<std::wstring_view> arguments);

}  // namespace base
