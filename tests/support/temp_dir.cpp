// A scratch folder for one test, and helpers to fill and read files. Paths are UTF-8.
#include "support/temp_dir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/path_util.h"
#include "base/string_util.h"

namespace test {
namespace {

namespace fs = std::filesystem;

fs::path ToPath(std::string_view utf8) { return base::Utf8ToWide(utf8); }

// Read-only files included, and without following links.
void RemoveTree(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::error_code not_a_folder;
    for (const auto& entry : fs::directory_iterator(path, not_a_folder)) RemoveTree(entry.path());
  }
  if (!::DeleteFileW(path.c_str())) ::RemoveDirectoryW(path.c_str());
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<unsigned> next_number = 0;
  // Process ids come round again, so a run that was killed may have left a name taken.
  fs::path path;
  do {
    path = fs::temp_directory_path() / base::StringPrintf(L"test_%lu_%u", ::GetCurrentProcessId(), next_number++);
  } while (!fs::create_directory(path));
  path_ = base::WideToUtf8(path.native());
}

TempDir::~TempDir() { RemoveTree(ToPath(path_)); }

std::string TempDir::Path(std::string_view relative) const {
  std::string path = path_;
  if (!relative.empty()) path.append("\\").append(relative);
  std::ranges::replace(path, '/', '\\');
  return path;
}

std::wstring TempDir::WidePath(std::string_view relative) const { return base::Utf8ToWide(Path(relative)); }

ScopedWorkingDirectory::ScopedWorkingDirectory(std::string_view path) : previous_(fs::current_path().native()) {
  EXPECT_TRUE(::SetCurrentDirectoryW(ToPath(path).c_str())) << "Cannot enter " << path;
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() { ::SetCurrentDirectoryW(previous_.c_str()); }

void WriteFile(std::string_view path, std::string_view content) {
  base::CreateDirectoryRecursively(ToPath(path).parent_path().native());
  std::ofstream file(ToPath(path), std::ios::binary);
  file.write(content.data(), content.size());
  file.close();
  EXPECT_TRUE(file.good()) << "Cannot write " << path;
}

std::string ReadFile(std::string_view path) {
  std::ostringstream content;
  content << std::ifstream(ToPath(path), std::ios::binary).rdbuf();
  return std::move(content).str();
}

bool PathExists(std::string_view path) { return ::GetFileAttributesW(ToPath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string RandomBytes(size_t size, uint32_t seed) {
  // Knuth's 64-bit linear congruential generator, of which only the top bits are any good.
  constexpr uint64_t kMultiplier = 6364136223846793005;
  constexpr uint64_t kIncrement = 1442695040888963407;
  constexpr int kTopByteShift = 56;

  std::string bytes(size, '\0');
  uint64_t state = seed;
  for (char& byte : bytes) {
    state = state * kMultiplier + kIncrement;
    byte = static_cast<char>(state >> kTopByteShift);
  }
  return bytes;
}

}  // namespace test
