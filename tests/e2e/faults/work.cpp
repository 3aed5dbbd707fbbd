// The long jobs of the launcher, described so that one scenario can interrupt any of them.
#include "work.h"

#include "services/files/file_io.h"

namespace test {

std::function<bool()> Work::IsInPlace(const std::string& path, const std::string& content) {
  return [path, size = std::ssize(content)] { return SizeOfFile(path) == size; };
}

void Work::AddDownload(const std::string& download, size_t size, const std::function<bool()>& moved_on) {
  // A large file counts for several, so that it is often caught half-way.
  constexpr size_t kLargeFile = 1 << 20;
  const int64_t steps = size >= kLargeFile ? 16 : 1;
  for (int64_t step = 1; step <= steps; ++step) {
    const int64_t bytes = static_cast<int64_t>(size) * step / (steps + 1);
    milestones_.push_back({"downloading", [=] { return SizeOfFile(download) >= bytes || moved_on(); }});
  }
}

Work::Result Work::NoBoxIsOpen() const {
  if (!rig_.launcher.Window(kMsgBox)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "a message box came up although the servers are healthy";
}

}  // namespace test
