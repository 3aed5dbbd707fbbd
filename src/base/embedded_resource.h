// Data that is compiled into the executable.
#pragma once

#include <optional>
#include <string_view>

namespace base {

// The bytes stay valid until the process ends.
std::optional<std::string_view> FindEmbeddedResource(const wchar_t* type, int id);

}  // namespace base
