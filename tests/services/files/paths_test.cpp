// Paths as text.
#include "services/files/paths.h"

#include <gtest/gtest.h>

#include "base/path_util.h"

namespace {

using namespace std::string_view_literals;

TEST(PathsTest, FixedFolders) {
  EXPECT_EQ(GetSaveDirW(), L".\\save");
  EXPECT_EQ(GetUpdateDirW(), L".\\update");
  EXPECT_EQ(GetExceptionDirW(), L".\\exception");
  EXPECT_EQ(GetPreDownloadDirA(), ".\\update\\predownload");
  EXPECT_EQ(GetDefaultInstallDirW(), base::GetCurrentModuleDirectory() + L"Ostrevain Game");
}

TEST(PathsTest, Normalizes) {
  const struct {
    const char *path, *with_separator, *without;
  } kCases[] = {
      {"C:/Games/x", "C:\\Games\\x\\", "C:\\Games\\x"}, {"x/", "x\\", "x"}, {"x//", "x\\\\", "x"}, {"", "\\", ""}};
  for (const auto& [path, with_separator, without] : kCases) {
    EXPECT_EQ(NormalizeDirA(path, true), with_separator);
    EXPECT_EQ(NormalizeDirA(path, false), without);
  }
  EXPECT_EQ(JoinPath(L"C:/游戏", L"a/b"), L"C:\\游戏\\a/b");
}

TEST(PathsTest, SplitsAtTheLastSeparator) {
  std::string folder, name;
  ASSERT_TRUE(SplitPathA("update/", folder, name));
  EXPECT_EQ(folder + "|" + name, "update|");
  ASSERT_TRUE(SplitPathA("a/b\\c.txt", folder, name));
  for (const char* path : {"", "file", "\\file"}) EXPECT_FALSE(SplitPathA(path, folder, name)) << path;
  EXPECT_EQ(folder + "|" + name, "a\\b|c.txt");
}

TEST(PathsTest, FindsTheDrive) {
  EXPECT_EQ(GetPathDrive(L"D:\\Games"), L"D");
  EXPECT_EQ(GetPathDrive(L"\\\\server\\share\\x"), L"");
  EXPECT_EQ(GetPathDrive(L".\\update"), MakeAbsolutePath(L".").substr(0, 1));
}

TEST(PathsTest, RefusesPathsThatLeaveTheirFolderOrNameNoFile) {
  for (const char* path : {"a", "cef/locales/zh-CN.pak", "a\\b", "./a", "a//b", ".hidden", "a..b/..c", "数据/é #%.bin",
                           "console.log", "com10", "co", "null/lpt"}) {
    EXPECT_TRUE(IsSafeRelativePath(path)) << path;
  }
  for (const std::string_view path :
       {""sv,        "."sv,  ".."sv,          "../a"sv,      "a/../b"sv,   "a\\..\\..\\b"sv, "a/.. /b"sv,
        "a/.../b"sv, "/a"sv, "\\\\host\\a"sv, "C:\\a"sv,     "C:a"sv,      "a:stream"sv,     "a/"sv,
        "a."sv,      "a "sv, "nul"sv,         "a/CON.txt"sv, "Aux .x/a"sv, "com1"sv,         "LPT²"sv,
        "conout$"sv, "a*"sv, "a?"sv,          "a\"b"sv,      "a\nb"sv,     "a\0b"sv,         "a\xff"sv}) {
    EXPECT_FALSE(IsSafeRelativePath(path)) << path;
  }
  EXPECT_TRUE(IsPlainName("10077_5_3"));
  for (const char* name : {"", ".", "..", "a/b", "a\\b"}) EXPECT_FALSE(IsPlainName(name)) << name;
}

}  // namespace
