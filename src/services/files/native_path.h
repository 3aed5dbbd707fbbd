// A path in the form that the wide Win32 file functions take.
#pragma once

#include <string>

// Converts implicitly from UTF-8 and from UTF-16, so that one function serves both kinds of caller. Separators become
// "\". A path too long for the classic limit gets the extended-length form.
class NativePath {
 public:
  NativePath(std::wstring path);
  NativePath(const wchar_t* path) : NativePath(std::wstring(path)) {}
  NativePath(const std::string& utf8_path);
  NativePath(const char* utf8_path) : NativePath(std::string(utf8_path)) {}

  const std::wstring& str() const { return path_; }
  const wchar_t* c_str() const { return path_.c_str(); }

 private:
  std::wstring path_;
};
