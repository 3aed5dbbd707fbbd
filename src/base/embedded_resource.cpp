// Data that is compiled into the executable.
#include "base/embedded_resource.h"

#include <windows.h>

namespace base {

std::optional<std::string_view> FindEmbeddedResource(const wchar_t* type, int id) {
  const HRSRC resource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
  const void* data = resource ? ::LockResource(::LoadResource(nullptr, resource)) : nullptr;
  if (!data) return std::nullopt;
  return std::string_view(static_cast<const char*>(data), ::SizeofResource(nullptr, resource));
}

}  // namespace base
