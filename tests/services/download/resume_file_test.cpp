// Splitting into chunks, and reading and writing resume files.
#include "services/download/resume_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "support/temp_dir.h"

namespace test {
namespace {

using testing::ElementsAre;

class ResumeFileTest : public testing::Test {
 protected:
  // Declared before path_, whose initializer uses it.
  TempDir folder_;
  const std::string path_ = folder_.Path("file");
  std::vector<ChunkRecord> chunks_;
};

// Chunks are 0x2000000 bytes long, and their end is the last byte, not one past it. One byte more
// than a chunk makes a second chunk of one byte. For the largest int32_t size the last of 64
// chunks starts at 63 * 0x2000000 = 0x7E000000; a full chunk would end at 0x7FFFFFFF, one past the
// last byte, so it is cut short.
TEST(SplitIntoChunksTest, CoversTheFileExactly) {
  EXPECT_THAT(SplitIntoChunks(1), ElementsAre(ChunkRecord{0, 0, 0}));
  EXPECT_THAT(SplitIntoChunks(0x2000000), ElementsAre(ChunkRecord{0, 0, 0x1FFFFFF}));
  EXPECT_THAT(SplitIntoChunks(0x2000001),
              ElementsAre(ChunkRecord{0, 0, 0x1FFFFFF}, ChunkRecord{1, 0x2000000, 0x2000000}));
  EXPECT_EQ(SplitIntoChunks(0x4000000).size(), 2u);
  EXPECT_EQ(SplitIntoChunks(std::numeric_limits<int32_t>::max()).back(), (ChunkRecord{63, 0x7E000000, 0x7FFFFFFE}));
}

TEST_F(ResumeFileTest, KeepsItsFormatAndOrder) {
  WriteFile(path_, "partial");
  // The record {1, 50, 49} begins one past its end, so nothing of it is left to fetch and it is
  // not written; the others keep the order given, not that of their index.
  ASSERT_TRUE(WriteResumeFile(path_, "m", {{2, 80, 99}, {1, 50, 49}, {0, 7, 29}}));
  std::string text = ReadFile(path_ + ".cfg");
  std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == ' '; });
  EXPECT_EQ(text, R"({"infoList":[{"begin":80,"end":99,"index":2},{"begin":7,"end":29,"index":0}],"md5":"m"})");

  ASSERT_TRUE(ReadResumeFile(path_, "m", 100, chunks_));
  EXPECT_THAT(chunks_, ElementsAre(ChunkRecord{2, 80, 99}, ChunkRecord{0, 7, 29}));
  EXPECT_TRUE(ResumeFileMd5Matches(path_, "m"));
  EXPECT_FALSE(ResumeFileMd5Matches(path_, "M"));
}

TEST_F(ResumeFileTest, OneThatDoesNotFitIsDeletedWithItsFile) {
  const auto listing = [](const std::string& entries) { return R"({"md5":"m","infoList":[)" + entries + "]}"; };
  // Valid by itself for a file of 100 bytes, so the texts that contain it are refused for
  // something else.
  const std::string sound = R"({"index":0,"begin":10,"end":49})";
  const std::string kTexts[] = {
      R"({"md5":"other","infoList":[)" + sound + "]}",
      R"({"md5":7,"infoList":[)" + sound + "]}",
      R"({"md5":"m","infoList":{"a":)" + sound + "}}",
      "[1]",
      listing(""),
      listing(R"({"index":0,"begin":50,"end":49})"),
      listing(R"({"index":0,"begin":-1,"end":49})"),
      listing(R"({"index":0,"begin":0,"end":100})"),
      listing(sound + R"(,{"index":1,"begin":49,"end":99})"),
      listing(sound + R"(,{"index":1,"begin":50,"end":1e30})"),
      listing(sound + R"(,{"index":1,"begin":"50","end":99})"),
      listing(sound + ",3"),
  };
  for (const std::string& text : kTexts) {
    // Both files are written anew each time, since a refusal deletes them.
    WriteFile(path_, "partial");
    WriteFile(path_ + ".cfg", text);
    EXPECT_FALSE(ReadResumeFile(path_, "m", 100, chunks_)) << text;
    EXPECT_FALSE(PathExists(path_) || PathExists(path_ + ".cfg")) << text;
  }

  WriteFile(path_ + ".cfg", listing(sound));
  EXPECT_FALSE(ReadResumeFile(path_, "m", 100, chunks_)) << "the partial file is gone";
  EXPECT_FALSE(PathExists(path_ + ".cfg"));

  WriteFile(path_, "partial");
  // Text that does not parse is refused too, but both files stay, unlike with the well-formed
  // texts above.
  WriteFile(path_ + ".cfg", "{ cut short");
  EXPECT_FALSE(ReadResumeFile(path_, "m", 100, chunks_));
  EXPECT_TRUE(PathExists(path_) && PathExists(path_ + ".cfg"));
}

}  // namespace
}  // namespace test
