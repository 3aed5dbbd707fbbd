// The module's folder, splitting paths and creating folders.
#include "base/path_util.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace base {
namespace {

TEST(PathUtil, FindsTheProgramWhateverTheWorkingDirectory) {
  const test::TempDir dir;
  const test::ScopedWorkingDirectory elsewhere(dir.Path());
  EXPECT_EQ(GetCurrentModuleDirectory() + L"base_test.exe", GetModuleFilePath(nullptr));
}

TEST(PathUtil, TakesTheDirectoryPart) {
  const std::pair<const wchar_t*, std::wstring> kCases[] = {{LR"(C:\Games\setup.exe)", LR"(C:\Games\)"},
                                                            {LR"(C:\Games\)", LR"(C:\Games\)"},
                                                            {LR"(a\b/c)", LR"(a\b/)"},
                                                            {L"setup.exe", L""},
                                                            {LR"(\x)", L""},
                                                            {L"", L""}};
  for (const auto& [path, expected] : kCases) {
    std::wstring folder;
    EXPECT_EQ(GetDirectoryPart(path, folder), !expected.empty()) << path;
    EXPECT_EQ(folder, expected);
  }
}

TEST(PathUtil, SplitsIntoComponents) {
  const std::pair<const wchar_t*, std::vector<std::wstring>> kCases[] = {
      {L"", {}},
      {L"a//b\\", {L"a\\", L"b\\"}},
      {L"/a", {L"\\", L"a"}},
      {L"C:\\a", {L"C:\\", L"a"}},
      {LR"(\\server\share\a)", {LR"(\\server\share\)", L"a"}},
      {LR"(\\?\UNC\server\share\a)", {LR"(\\?\UNC\server\share\)", L"a"}},
      {LR"(\\?\C:\a)", {LR"(\\?\C:\)", L"a"}}};
  for (const auto& [path, expected] : kCases) EXPECT_EQ(SplitPathComponents(path), expected);
}

TEST(PathUtil, CreatesMissingFoldersButNotThroughAFile) {
  const test::TempDir dir;
  EXPECT_TRUE(CreateDirectoryRecursively(dir.WidePath() + L"/a//\u6E38\\c"));
  EXPECT_TRUE(test::PathExists(dir.Path("a/\u6E38/c")));
  EXPECT_TRUE(CreateDirectoryRecursively(dir.WidePath("a")));

  test::WriteFile(dir.Path("file"), "content");
  EXPECT_FALSE(CreateDirectoryRecursively(dir.WidePath("file")));
  EXPECT_FALSE(CreateDirectoryRecursively(dir.WidePath("file/below")));
  EXPECT_EQ(test::ReadFile(dir.Path("file")), "content");
  EXPECT_FALSE(CreateDirectoryRecursively(L""));
}

}  // namespace
}  // namespace base
