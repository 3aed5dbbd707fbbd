// Reading, writing and replacing files.
#include "services/files/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "services/files/directories.h"
#include "services/files/held_file.h"
#include "support/temp_dir.h"

namespace {

using testing::UnorderedElementsAre;

// The tests read, write, copy, move and remove files by relative path in a temporary working
// directory, often while a second handle keeps the file open. That handle's sharing mode decides
// which operations Windows refuses, and so whether the code under test has to fail, fall back or
// wait.
class FileIoTest : public testing::Test {
 protected:
  // Lists all files under the working directory, so an exact match also shows up temporary files
  // left behind.
  std::list<std::string> Files() const {
    std::list<std::string> files;
    ListFilesRecursiveA(".", files, {});
    return files;
  }

  test::TempDir dir_;
  test::ScopedWorkingDirectory workingDirectory_{dir_.Path()};
};

TEST_F(FileIoTest, BytesAndNamesSurviveUnchanged) {
  // Text mode would alter the line ending or stop at \x1a, and the explicit length 5 keeps the
  // zero byte. Going from 17 MiB down to nothing also proves that a shorter write leaves no old
  // tail.
  for (const std::string& content : {test::RandomBytes(17 << 20), std::string("\r\n\x1a\0z", 5), std::string()}) {
    ASSERT_TRUE(WriteStringToFileA("存档 ไทย", content));
    std::string read = "stale";
    ASSERT_TRUE(ReadFileToStringW(L"存档 ไทย", read));
    // EXPECT_EQ would print both contents on a mismatch, up to 17 MiB each.
    EXPECT_TRUE(read == content);
    EXPECT_EQ(SizeOfFile("存档 ไทย"), content.size());
  }
  EXPECT_THAT(Files(), UnorderedElementsAre(".\\存档 ไทย"));
}

TEST_F(FileIoTest, FailedReadsAreReported) {
  std::string out = "kept";
  EXPECT_FALSE(ReadFileToStringA("missing", out));
  EXPECT_FALSE(ReadStreamToString(nullptr, out));
  EXPECT_EQ(out, "kept");
  EXPECT_FALSE(FileExists("."));

  test::WriteFile(dir_.Path("a"), "abc");
  uint32_t count = 0;
  // The file has 3 bytes, so asking for 4 fails instead of giving a short result.
  EXPECT_FALSE(ReadBytesFromHandle(OpenForReading("a", kShareNothing), 4, &count));
  const auto bytes = ReadBytesFromHandle(OpenForReading("a", kShareNothing), 3, &count);
  // EXPECT_STREQ reads up to a terminator, so the buffer needs a zero after the bytes that count
  // reports.
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.get()), "abc");
  EXPECT_EQ(count, 3u);

  char two[2];
  // From offset 2 just "c" is left, one byte short of the two wanted.
  EXPECT_FALSE(ReadExactlyAt(OpenForReading("a").get(), 2, two, sizeof two));
}

TEST_F(FileIoTest, FailedReplacementLeavesBothFilesAndNothingElse) {
  test::WriteFile(dir_.Path("source"), "new");
  test::WriteFile(dir_.Path("target"), "old");
  // Without FILE_SHARE_DELETE nobody can replace or rename over the target, though it may still be
  // read and written.
  const base::ScopedHandle in_use = OpenForReading("target", FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(WriteFileAtomically("target", "new"));
  EXPECT_FALSE(CopyFileAtomically("source", "target"));
  EXPECT_FALSE(MoveFileAtomically("source", "target"));
  EXPECT_FALSE(WriteFileAtomically("no_folder/target", "new"));
  EXPECT_FALSE(MoveFileAtomically("missing", "source"));
  // The cause has to outlast any cleanup done inside the move, so that the caller can read it.
  EXPECT_EQ(::GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});

  EXPECT_EQ(test::ReadFile(dir_.Path("source")), "new");
  EXPECT_EQ(test::ReadFile(dir_.Path("target")), "old");
  EXPECT_THAT(Files(), UnorderedElementsAre(".\\source", ".\\target"));
}

TEST_F(FileIoTest, CopiesAndMovesOverReadOnlyFiles) {
  // Each file holds its own name, so "a" in c at the end proves that the content went from a
  // through b to c.
  for (const char* name : {"a", "b", "c"}) {
    test::WriteFile(dir_.Path(name), name);
    ASSERT_TRUE(::SetFileAttributesW(dir_.WidePath(name).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  EXPECT_TRUE(CopyFileAtomically("a", "b"));
  EXPECT_TRUE(MoveFileAtomically("b", "c"));
  EXPECT_TRUE(RemoveFile("a"));
  // Removing a file that is already gone counts as success.
  EXPECT_TRUE(RemoveFile("a"));
  EXPECT_EQ(test::ReadFile(dir_.Path("c")), "a");
  EXPECT_THAT(Files(), UnorderedElementsAre(".\\c"));
}

TEST_F(FileIoTest, MoveFallsBackOnCopying) {
  test::WriteFile(dir_.Path("source"), "new");
  test::WriteFile(dir_.Path("target"), "old");
  // A file that is open like this can be read but not renamed, just like one on another drive.
  const base::ScopedHandle in_use = OpenForReading("source", FILE_SHARE_READ);
  // Success speaks for the target's content; the source cannot be deleted while in_use is open.
  EXPECT_TRUE(MoveFileAtomically("source", "target"));
  EXPECT_EQ(test::ReadFile(dir_.Path("target")), "new");
}

TEST_F(FileIoTest, AFileThatIsHeldForAMomentIsWaitedFor) {
  using namespace std::chrono_literals;
  // Each case turns its result into a bool, so a handle it opened is closed before the next case
  // rewrites the file.
  const std::pair<const char*, std::function<bool()>> kCases[] = {
      {"read", [] { return static_cast<bool>(OpenForReading("held", kShareNothing)); }},
      {"update", [] { return static_cast<bool>(OpenForUpdating("held")); }},
      {"write", [] { return WriteFileAtomically("held", "new"); }},
      {"copy", [] { return CopyFileAtomically("held", "copy"); }},
      {"remove", [] { return RemoveFile("held"); }},
  };
  for (const auto& [name, operation] : kCases) {
    test::WriteFile(dir_.Path("held"), "old");
    base::ScopedHandle scanner = OpenForReading("held", kShareNothing);
    const auto start = std::chrono::steady_clock::now();
    // With the deferred policy the operation would not start until get(), after the scanner has
    // let go, and nothing would be tested.
    auto result = std::async(std::launch::async, operation);
    result.wait_for(120ms);
    scanner.reset();
    // A busy machine may keep this thread from letting go in time.
    EXPECT_TRUE(result.get() || std::chrono::steady_clock::now() - start > 1s) << name;
  }
}

TEST(HeldFileTest, OnlyHeldFilesAreWaitedForAndNotOneAfterTheOtherInVain) {
  // Runs an operation that keeps failing with the given error and counts the tries. The error must
  // still be the last one afterwards.
  const auto count_attempts = [](DWORD error) {
    int attempts = 0;
    EXPECT_FALSE(RetryWhileHeld([&] {
      ++attempts;
      ::SetLastError(error);
      return false;
    }));
    EXPECT_EQ(::GetLastError(), error);
    return attempts;
  };
  // A new thread has not waited yet.
  std::thread([&] {
    EXPECT_EQ(count_attempts(ERROR_FILE_NOT_FOUND), 1);
    int waits = 0;
    // Counts the files that got more than one try. With 2 to 5 of 20 waited for, at least 15 fail
    // at once, so a run of locked files does not cost a full wait each.
    for (int file = 0; file < 20; ++file) waits += count_attempts(ERROR_ACCESS_DENIED) > 1;
    EXPECT_THAT(waits, testing::AllOf(testing::Ge(2), testing::Le(5)));
  }).join();
}

TEST_F(FileIoTest, TwoThreadsMaySaveTheSameFile) {
  const auto save = [](char filler) {
    for (int i = 0; i < 50; ++i)
      EXPECT_TRUE(WriteFileAtomically("state", std::string(9999, filler), Durability::kKill));
  };
  std::thread other(save, 'a');
  save('b');
  other.join();
  // Either thread may win, but a mix of letters or a wrong length would mean that the two saves
  // got into each other's data.
  EXPECT_THAT(test::ReadFile(dir_.Path("state")), testing::AnyOf(std::string(9999, 'a'), std::string(9999, 'b')));
}

}  // namespace
