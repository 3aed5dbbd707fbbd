// Listing, creating and removing folders.
#include "services/files/directories.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/system/process.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Every test gets a new temporary folder that is also the working directory, so "tree" and
// dir_.Path("tree") name the same thing. The tests build a small tree, call the folder functions
// with relative paths and then look at what is left on disk.
class DirectoriesTest : public testing::Test {
 protected:
  // Wine cannot make a junction, but it shows the host's symbolic links as junctions.
  void LinkFolder(const std::string& link, const std::string& target) {
    const auto host_name =
        base::GetFunction<char* (*)(const wchar_t*)>(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    // A failed ASSERT leaves just this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_TRUE(host_name);
    const std::wstring folder = base::Utf8ToWide(host_name(dir_.WidePath().c_str()));
    // Both paths are absolute because a relative link target is resolved from the link's own
    // folder: "saves" in tree/link would mean tree/saves.
    RunProgram(
        L"Z:\\bin\\ln",
        base::StringPrintf(L"-s \"%ls/%s\" \"%ls/%s\"", folder.c_str(), target.c_str(), folder.c_str(), link.c_str()),
        {});
    // Without this check the removal test could pass with no link there to follow.
    ASSERT_TRUE(test::WaitUntil([&] { return IsDirectoryA(link); }));
  }

  // Must stay above workingDirectory_, which is built from its path.
  test::TempDir dir_;
  test::ScopedWorkingDirectory workingDirectory_{dir_.Path()};
};

TEST_F(DirectoriesTest, ListsFilesBeforeSubfoldersAndSkipsNamedFolders) {
  // "logs" is a file in one place and a folder in two; the folders alone are skipped.
  for (const char* file : {"game/a/logs", "game/z", "game/logs/1", "game/a/子/logs/2", "game/a/子/文件"}) {
    test::WriteFile(dir_.Path(file), "x");
  }
  std::list<std::string> files = {"earlier"};
  // The result is the length of the whole list: "earlier" plus three files found gives 4.
  EXPECT_EQ(ListFilesRecursiveA("game", files, {"logs"}), 4);
  EXPECT_EQ(ListFilesRecursiveA("missing", files, {}), -1);
  EXPECT_THAT(files, ElementsAre("earlier", "game\\z", "game\\a\\logs", "game\\a\\子\\文件"));

  // Unlike the recursive listing, this replaces the list, and a missing folder empties it.
  EXPECT_EQ(ListSubdirsA("game", files), 2);
  EXPECT_THAT(files, UnorderedElementsAre("a", "logs"));
  EXPECT_EQ(ListSubdirsA("missing", files), -1);
  EXPECT_TRUE(files.empty());
}

TEST_F(DirectoriesTest, MakesMissingParents) {
  EXPECT_FALSE(MakeDirsA(""));
  EXPECT_TRUE(MakeDirsA(".\\update/predownload\\1_0_5"));
  EXPECT_TRUE(IsDirectoryW(dir_.WidePath("update/predownload/1_0_5")));

  test::WriteFile(dir_.Path("file"), "x");
  // True does not prove that the folder exists: here a plain file is in the way and nothing is
  // made.
  EXPECT_TRUE(MakeDirsA("file/below"));
  EXPECT_FALSE(IsDirectoryA("file/below"));
  EXPECT_FALSE(IsDirectoryA("file"));
  EXPECT_FALSE(IsDirectoryA(""));
}

TEST_F(DirectoriesTest, WorksBeyondTheClassicPathLimit) {
  const std::string name(100, 'n');
  // 408 characters in all, beyond MAX_PATH (260), while each single name stays within the file
  // system's limit.
  const std::string file = "deep/" + name + "/" + name + "/" + name + "/" + name;
  MakeParentDirs(file);
  ASSERT_TRUE(WriteStringToFileA(file, "x"));
  std::list<std::string> files;
  EXPECT_EQ(ListFilesRecursiveA("deep", files, {}), 1);
  RemoveTreeA("deep");
  EXPECT_FALSE(IsDirectoryA("deep"));
}

TEST_F(DirectoriesTest, RemovesAllThatCanBeDeleted) {
  for (const char* file : {"tree/a/read_only", "tree/b/open", "tree/b/other"}) test::WriteFile(dir_.Path(file), "x");
  ASSERT_TRUE(::SetFileAttributesW(L"tree\\a\\read_only", FILE_ATTRIBUTE_READONLY));
  {
    // Sharing nothing keeps this file from being deleted until the block ends.
    const base::ScopedHandle open = OpenForReading("tree/b/open", kShareNothing);
    RemoveTreeA("tree");
  }
  std::list<std::string> files;
  ListFilesRecursiveA("tree", files, {});
  // The removal went on past the file it could not delete: "other" and the read-only file are
  // gone.
  EXPECT_THAT(files, ElementsAre("tree\\b\\open"));
  EXPECT_FALSE(IsDirectoryA("tree/a"));

  RemoveTreeA("tree/");
  EXPECT_FALSE(IsDirectoryA("tree"));
}

TEST_F(DirectoriesTest, RemovingDoesNotFollowLinks) {
  test::WriteFile(dir_.Path("saves/slot"), "precious");
  MakeDirsA("tree");
  ASSERT_NO_FATAL_FAILURE(LinkFolder("tree/link", "saves"));
  ASSERT_NO_FATAL_FAILURE(LinkFolder("link", "saves"));
  RemoveTreeA("tree");
  // Here the link is itself the root to remove, with a trailing slash, rather than an entry met on
  // the way.
  RemoveTreeA("link/");
  EXPECT_EQ(test::ReadFile(dir_.Path("saves/slot")), "precious");
}

TEST_F(DirectoriesTest, MeasuresTheDriveOfAFolderThatIsYetToBeMade) {
  // The 7 is a marker that shows whether a failed call wrote to its outputs.
  uint64_t total = 7, available = 7;
  EXPECT_FALSE(GetDiskSpaceW(L"\\\\server\\share\\x", total, available));
  EXPECT_EQ(total, 7u);
  ASSERT_TRUE(GetDiskSpaceA("not\\yet", total, available));
  EXPECT_GT(total, available);
  EXPECT_GT(available, 7u);
}

}  // namespace
