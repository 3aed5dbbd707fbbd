// Both patch appliers, against patches from the independent generator.
#include "services/patch/patch_applier.h"

#include <gtest/gtest.h>

#include <random>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"
#include "services/system/quit_requested.h"
#include "support/patch_maker/patch_maker.h"
#include "support/temp_dir.h"

namespace {

using test::MakeRawPatch;
using test::PatchTriple;

constexpr int kUntouched = 12345;
constexpr int64_t kMax = INT32_MAX;

std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class PatchApplierTest : public testing::Test {
 protected:
  void TearDown() override { QuitRequested = false; }

  void Prepare(std::string_view old_bytes, std::string_view container) {
    test::WriteFile(old_, old_bytes);
    test::WriteFile(patch_, container);
  }

  int ApplyStreaming() {
    detail_ = kUntouched;
    md5_.clear();
    return ApplyPatchStreamingA(old_, new_, patch_, detail_, &md5_);
  }

  int ApplyInMemory() {
    md5_.clear();
    testing::internal::CaptureStdout();
    const int result = ApplyPatchInMemoryA(old_, new_, patch_, &md5_);
    diagnostic_ = testing::internal::GetCapturedStdout();
    return result;
  }

  void ExpectBothRebuild(const std::string& expected) {
    for (const auto apply : {&PatchApplierTest::ApplyStreaming, &PatchApplierTest::ApplyInMemory}) {
      SCOPED_TRACE(apply == &PatchApplierTest::ApplyStreaming ? "streaming" : "in memory");
      test::WriteFile(new_, "left by an earlier attempt");
      EXPECT_EQ((this->*apply)(), 0);
      EXPECT_TRUE(test::ReadFile(new_) == expected);
      EXPECT_EQ(md5_, Md5Hex(expected));
    }
  }

  test::TempDir dir_;
  std::string old_ = dir_.Path("旧 old");
  std::string new_ = dir_.Path("新 new");
  std::string patch_ = dir_.Path("补丁.patch");
  int detail_ = 0;
  std::string md5_;
  std::string diagnostic_;
};

TEST_F(PatchApplierTest, ReadsAPatchWrittenOutByHand) {
  constexpr char kPatch[] =
      "BSDIFN40"
      "\x30\0\0\0\0\0\0\0"
      "\5\0\0\0\0\0\0\0"
      "\7\0\0\0\xff\xff\xff\x7f"  // The high bytes do not count.
      "\3\0\0\0\0\0\0\0"
      "\2\0\0\0\0\0\0\0"
      "\4\0\0\0\0\0\0\x80"  // Add 3, copy 2, go back 4.
      "\2\0\0\0\0\0\0\0"
      "\0\0\0\0\0\0\0\0"
      "\0\0\0\0\0\0\0\0"  // Add 2, from just before the old file.
      "\0\1\xff"
      "Q\0"
      "xy";
  Prepare("abcdef", test::PackPatch({kPatch, sizeof kPatch - 1}));
  ExpectBothRebuild("acbxyQa");
}

TEST_F(PatchApplierTest, RebuildsEditedFilesFromSmallPatches) {
  const std::string original = test::RandomBytes(300'000);
  std::string peppered = original;
  for (size_t i = 0; i < peppered.size(); i += 1000) ++peppered[i];
  const struct {
    const char* name;
    std::string old_bytes, new_bytes;
  } kCases[] = {
      {"unchanged", original, original},
      {"scattered edits", original, peppered},
      {"insertions", original, "head" + original.substr(0, 1234) + "middle" + original.substr(1234) + "tail"},
      {"halves swapped", original, original.substr(150'001) + original.substr(0, 150'001)},
      {"doubled", original, original + original},
      {"shrunk", original, original.substr(777, 5000)},
      {"emptied", original, ""},
      {"from empty", "", "content"},
  };
  for (const auto& [name, old_bytes, new_bytes] : kCases) {
    SCOPED_TRACE(name);
    const std::string patch = test::MakePatch(old_bytes, new_bytes);
    EXPECT_LT(patch.size(), original.size() / 20);
    Prepare(old_bytes, patch);
    ExpectBothRebuild(new_bytes);
  }
}

TEST_F(PatchApplierTest, OldBytesOutsideTheFileAddNothingHoweverFarAway) {
  const std::string old_bytes = test::RandomBytes(100, 1);
  const std::string new_bytes = test::RandomBytes(250, 2);
  // Across both ends at once, then to 2^32, which a 32-bit position would take for 0, and back.
  const std::vector<PatchTriple> triples = {{0, 0, -50},    {200, 0, kMax}, {0, 0, kMax - 148},
                                            {25, 0, -kMax}, {0, 0, -kMax},  {25, 0, 0}};
  Prepare(old_bytes, test::MakePatch(old_bytes, new_bytes, triples));
  ExpectBothRebuild(new_bytes);
}

TEST_F(PatchApplierTest, FollowsManyTriplesThatJumpAbout) {
  const std::string old_bytes = test::RandomBytes(2 << 20, 1);
  std::mt19937 random(1);
  for (const auto& [count, longest] : {std::pair{400'000, 8}, {12, 1 << 20}}) {
    std::vector<PatchTriple> triples(count);
    int64_t position = 0, new_size = 0;
    for (PatchTriple& triple : triples) {
      const int64_t next = random() % old_bytes.size();
      triple.add = random() % longest;
      triple.copy = random() % 3;
      triple.seek = next - position - triple.add;
      position = next;
      new_size += triple.add + triple.copy;
    }
    const std::string new_bytes = test::RandomBytes(new_size, 2);
    Prepare(old_bytes, test::MakePatch(old_bytes, new_bytes, triples));
    ExpectBothRebuild(new_bytes);
  }
}

// Large enough that the new file is written and hashed in several pieces while the patch goes on.
TEST_F(PatchApplierTest, StreamsALargeFileAndStopsWhenTheUserQuits) {
  constexpr int64_t kSize = 70 << 20;
  const std::string block = test::RandomBytes(999'983);
  std::string bytes;
  while (std::ssize(bytes) < kSize) bytes += block;
  bytes.resize(kSize);
  Prepare(bytes, test::MakePatch(bytes, bytes, {{kSize, 0, 0}}));
  ExpectBothRebuild(bytes);

  // Pieces already on their way are not waited for in vain when the patch fails after them.
  Prepare(bytes, test::PackPatch(MakeRawPatch({{kSize, 0, 0}}, std::string(kSize, '\0'), "", kSize + 1)));
  EXPECT_EQ(ApplyStreaming(), -12);
  EXPECT_EQ(detail_, -1);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "Corrupt patch\nbapatch failed:");

  QuitRequested = true;
  EXPECT_EQ(ApplyStreaming(), -12);
  EXPECT_EQ(detail_, -3);
  EXPECT_LT(SizeOfFile(new_), kSize);

  Prepare("ab", test::MakePatch("ab", "ab", {{1, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(ApplyStreaming(), -12);
  EXPECT_EQ(detail_, -6);
}

TEST_F(PatchApplierTest, RejectsCorruptPatches) {
  const std::string good = MakeRawPatch({{2, 2, 0}}, "dd", "ee", 4);
  const auto with_byte = [&good](size_t offset, char byte) { return std::string(good).replace(offset, 1, 1, byte); };
  const std::string corrupt = "Corrupt patch\n";
  const std::string core = "bapatch failed:";
  const struct {
    const char* name;
    std::string raw;
    int result, detail;
    std::string diagnostic;
  } kCases[] = {
      {"short header", good.substr(0, 31), -2, kUntouched, "fread(" + patch_ + ")"},
      {"magic", with_byte(5, 'F'), -2, kUntouched, corrupt},
      {"negative control length", with_byte(15, '\x80'), -2, kUntouched, corrupt},
      {"negative diff length", with_byte(19, '\x80'), -2, kUntouched, corrupt},
      {"negative new size", MakeRawPatch({}, "", "", -1), -2, kUntouched, corrupt},
      {"new size of 2^31", MakeRawPatch({}, "", "", -kMax - 1), -2, kUntouched, corrupt},
      {"diff block beyond the end", with_byte(8, 100), -8, 0, "fseeko(patchfile, 132)" + core},
      {"extra block beyond the end", with_byte(16, 100), -9, 0, "fseeko(patchfile, 156)" + core},
      {"control ends early", MakeRawPatch({{2, 2, 0}}, "dd", "ee", 5), -12, -1, corrupt + core},
      {"huge new size", MakeRawPatch({{2, 2, 0}}, "dd", "ee", kMax), -12, -1, corrupt + core},
      {"negative add", MakeRawPatch({{-1, 2, 0}}, "dd", "ee", 4), -12, -2, corrupt + core},
      {"negative copy", MakeRawPatch({{2, -1, 0}}, "dd", "ee", 4), -12, -2, corrupt + core},
      {"add beyond the new size", MakeRawPatch({{1, 0, 0}, {kMax, 0, 0}}, "dd", "ee", 4), -12, -2, corrupt + core},
      {"diff runs out", MakeRawPatch({{5, 0, 0}}, "dd", "ee", 5), -12, -3, corrupt + core},
      {"copy beyond the new size", MakeRawPatch({{2, kMax, 0}}, "dd", "ee", 4), -12, -4, corrupt + core},
      {"extra runs out", MakeRawPatch({{2, 3, 0}}, "dd", "ee", 5), -12, -5, corrupt + core},
  };
  for (const auto& [name, raw, result, detail, diagnostic] : kCases) {
    SCOPED_TRACE(name);
    Prepare("old", test::PackPatch(raw));
    EXPECT_EQ(ApplyStreaming(), result);
    EXPECT_EQ(detail_, detail);
    EXPECT_EQ(md5_, "");
    ::DeleteFileW(base::Utf8ToWide(new_).c_str());
    EXPECT_EQ(ApplyInMemory(), -1);
    EXPECT_EQ(diagnostic_, diagnostic);
    // Only a patch that applies gets a new file.
    EXPECT_FALSE(SizeOfFile(new_));
  }
}

TEST_F(PatchApplierTest, SaysWhichFileFailed) {
  EXPECT_EQ(ApplyStreaming(), -1);
  EXPECT_EQ(detail_, ERROR_FILE_NOT_FOUND);

  const std::string patch = test::MakePatch("old", "new");
  test::WriteFile(patch_, patch.substr(0, patch.size() - 1));
  EXPECT_EQ(ApplyStreaming(), -1);
  EXPECT_EQ(detail_, kUntouched);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "");

  test::WriteFile(patch_, patch);
  EXPECT_EQ(ApplyStreaming(), -3);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "old file: " + old_);

  test::WriteFile(old_, "old");
  new_ = dir_.Path("no_folder/new");
  EXPECT_EQ(ApplyStreaming(), -4);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "failed to write new file: " + new_);
}

// The null device takes every write and refuses a flush.
TEST_F(PatchApplierTest, ANewFileThatCannotBeFlushedIsAFailure) {
  Prepare("old", "");
  test::WriteFile(patch_, test::MakePatch("old", "new"));
  new_ = "NUL";
  ASSERT_EQ(WriteBytes(CreateForWriting(new_).get(), "new", 3), 3u);
  EXPECT_EQ(ApplyStreaming(), -12);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "failed to write to new file: NUL");

  // Large enough to be written in pieces while the patch goes on. The piece handed on by the add step fails that
  // step, though its flush fails while the copy step runs; a flush that fails midway is no short write.
  constexpr int64_t kAdded = 40 << 20;
  constexpr int64_t kCopied = 30 << 20;
  test::WriteFile(patch_, test::PackPatch(MakeRawPatch({{kAdded, kCopied, 0}}, std::string(kAdded, 'd'),
                                                       std::string(kCopied, 'e'), kAdded + kCopied)));
  EXPECT_EQ(ApplyStreaming(), -12);
  EXPECT_EQ(detail_, -3);
  EXPECT_EQ(ApplyInMemory(), -1);
  EXPECT_EQ(diagnostic_, "failed to write to new file: NUL");
}

TEST_F(PatchApplierTest, CoresReportFailedReadsAndWritesAndWrongArguments) {
  const std::string raw = MakeRawPatch({{4, 0, 0}}, "dddd", "", 4);
  Prepare("old", "");
  const base::ScopedHandle old_file = OpenForReading(old_);
  const base::ScopedHandle new_file = CreateForWriting(new_);
  const base::ScopedHandle read_only = OpenForReading(patch_);
  EXPECT_EQ(ApplyPatchStreaming(old_file.get(), 3, read_only.get(), 4, AsBytes(raw), detail_), -12);
  EXPECT_EQ(detail_, -3);
  // The old file is shorter than it was said to be.
  EXPECT_EQ(ApplyPatchStreaming(old_file.get(), 4, new_file.get(), 4, AsBytes(raw), detail_), -12);
  EXPECT_EQ(detail_, -3);
  EXPECT_EQ(ApplyPatchStreaming(old_file.get(), 3, new_file.get(), 4, AsBytes(raw).subspan(1), detail_), -6);

  uint8_t too_small[3];
  testing::internal::CaptureStdout();
  EXPECT_EQ(ApplyPatchInMemory({}, too_small, AsBytes(raw)), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Corrupt param of newsize\n");
}

TEST_F(PatchApplierTest, BothAgreeOnMutatedPatches) {
  const std::string old_bytes = test::RandomBytes(64, 1);
  const std::string good =
      MakeRawPatch({{20, 5, 10}, {30, 0, -70}, {10, 15, 0}}, test::RandomBytes(60, 2), test::RandomBytes(20, 3), 80);
  std::mt19937 random(1);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::string raw = good;
    for (int i = 0; i <= round % 3; ++i) raw[random() % raw.size()] ^= 1 << random() % 8;
    Prepare(old_bytes, test::PackPatch(raw));
    ApplyStreaming();
    const std::string streamed_md5 = md5_;
    ApplyInMemory();
    ASSERT_EQ(md5_, streamed_md5);
  }
}

}  // namespace
