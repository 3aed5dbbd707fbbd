// The outer layer of patch files.
#include "services/patch/patch_container.h"

#include <gtest/gtest.h>

#include <cstring>

#include "services/files/file_io.h"
#include "support/patch_maker/patch_maker.h"
#include "support/temp_dir.h"

namespace {

std::string WithSizeAt(size_t offset, uint32_t size, std::string container) {
  std::memcpy(container.data() + offset, &size, sizeof size);
  return container;
}

TEST(PatchContainerTest, ChecksSizesAgainstWhatIsReallyThere) {
  const std::string raw = test::RandomBytes(600'000);
  const std::string good = test::PackPatch(raw);
  std::string bad_checksum = good;
  bad_checksum.back() ^= 1;
  const std::string small = test::PackPatch(raw.substr(0, 1100));

  using enum ContainerResult;
  const struct {
    const char* name;
    std::string container;
    ContainerResult result;
    size_t length;
  } kCases[] = {
      {"good", good, kSuccess, raw.size()},
      {"bytes after the stream", good + "tail", kSuccess, raw.size()},
      {"announces more than it holds", WithSizeAt(0, 0xffffffff, small), kSuccess, 1100},
      {"holds twice what it announces", WithSizeAt(0, 300'000, good), kSuccess, 300'000},
      {"holds more than twice", WithSizeAt(0, 299'999, good), kInflateFailed},
      {"holds 1000 more", WithSizeAt(0, 100, small), kSuccess, 100},
      {"holds 1001 more", WithSizeAt(0, 99, small), kInflateFailed},
      {"cut in the raw size", good.substr(0, 3), kRawSizeTruncated},
      {"cut in the compressed size", good.substr(0, 7), kCompressedSizeTruncated},
      {"cut in the stream", good.substr(0, good.size() - 1), kStreamTruncated},
      {"huge compressed size", WithSizeAt(4, 0xffffffff, good), kStreamTruncated},
      {"stream longer than announced", WithSizeAt(4, 500'000, good), kInflateFailed},
      {"no stream", WithSizeAt(4, 0, good), kInflateFailed},
      {"bad checksum", bad_checksum, kInflateFailed},
  };
  const test::TempDir dir;
  for (const auto& [name, container, result, length] : kCases) {
    SCOPED_TRACE(name);
    test::WriteFile(dir.Path("patch"), container);
    InflatedPatch patch;
    EXPECT_EQ(ReadPatchContainer(OpenForReading(dir.Path("patch")).get(), patch), result);
    EXPECT_TRUE(std::string(patch.bytes().begin(), patch.bytes().end()) == raw.substr(0, length));
  }

  InflatedPatch patch;
  EXPECT_EQ(ReadPatchContainer(nullptr, patch), kRawSizeUnreadable);
}

}  // namespace
