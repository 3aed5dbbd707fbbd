// Another process's environment, read from its memory as it is now.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace test {

// The value of `name` in the environment of `process`, which must allow queries and reading its memory. Nothing when
// the process has no such variable or its memory cannot be read.
std::optional<std::wstring> EnvironmentVariableOf(HANDLE process, std::wstring_view name);

}  // namespace test
