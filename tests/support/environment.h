// This process's environment variables, read and changed for a while.
#pragma once

#include <optional>
#include <string>

namespace test {

// Nothing when there is no such variable.
std::optional<std::wstring> OwnEnvironmentVariable(const wchar_t* name);

// Sets a variable while it lives, and then puts back what was there, or nothing.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::wstring& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

  // Empty when there is none.
  std::wstring Get() const { return OwnEnvironmentVariable(name_).value_or(L""); }

 private:
  const wchar_t* const name_;
  const std::optional<std::wstring> previous_;
};

}  // namespace test
