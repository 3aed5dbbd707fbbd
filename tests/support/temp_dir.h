// A scratch folder for one test, and helpers to fill and read files. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// A new, empty folder that is removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  // The absolute path of the folder, without a trailing separator, or of `relative` inside it.
  // Slashes become backslashes.
  std::string Path(std::string_view relative = {}) const;
  std::wstring WidePath(std::string_view relative = {}) const;

 private:
  std::string path_;
};

// Makes a folder the working directory for a while.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(std::string_view path);
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;
  ~ScopedWorkingDirectory();

 private:
  std::wstring previous_;
};

// Creates or replaces a file, and the folders above it. A failure fails the test.
void WriteFile(std::string_view path, std::string_view content);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(std::string_view path);

// True for a file or a folder.
bool PathExists(std::string_view path);

// Bytes that look random and are the same for the same seed.
std::string RandomBytes(size_t size, uint32_t seed = 1);

}  // namespace test
