// This process's environment variables, read and changed for a while.
#include "support/environment.h"

#include <windows.h>

namespace test {

// Asks for the size with its terminator first, then fills a string and trims it to the length
// returned; an empty variable has size 1 and so differs from a missing one.
std::optional<std::wstring> OwnEnvironmentVariable(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

ScopedVariable::ScopedVariable(const wchar_t* name, const std::wstring& value)
    : name_(name), previous_(OwnEnvironmentVariable(name)) {
  ::SetEnvironmentVariableW(name, value.c_str());
}

// A null value deletes the variable, so one that did not exist before is gone again.
ScopedVariable::~ScopedVariable() { ::SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }

}  // namespace test
