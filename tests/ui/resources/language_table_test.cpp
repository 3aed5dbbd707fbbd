// Language files and their overrides.
#include "ui/resources/language_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/temp_dir.h"

namespace ui {
namespace {

using namespace std::string_view_literals;

TEST(LanguageTable, ReadsEachKindOfLine) {
  const struct {
    std::string_view file;
    const wchar_t* expected;
  } kCases[] = {
      {"\tA\t = 开始 游戏 \r\n", L"开始 游戏"},
      {"\xEF\xBB\xBF"
       "A = x",
       L"x"},
      {"A == x", L"x"},
      {"A = x = y", L""},
      {"; A = x", L""},
      {"A = x;y", L"x;y"},
      {"A = first\nA = second", L"second"},
      {"A = kept\nA = \r\n", L"kept"},
      {"B = y\0A = x"sv, L"x"},
      {"A = x\x1E", L"x\x1E"},
      {R"(A = one\r\ntwo)", L"one\r\ntwo"},
  };
  LanguageTable table;
  for (const auto& [file, expected] : kCases) {
    table.LoadFromMemory(file);
    EXPECT_EQ(table.GetString(L"A"), expected) << file;
  }
}

TEST(LanguageTable, OverridesOnlyKnownTextsAndOnlyUntilTheNextLoad) {
  LanguageTable table;
  table.LoadFromMemory("A = plain");
  table.SetOverride(L"A", L"特\\n别");
  table.SetOverride(L"B", L"stray");
  EXPECT_EQ(table.GetStringUtf8("A"), "特\n别");
  EXPECT_EQ(table.GetString(L"B"), L"");

  table.LoadFromMemory("A = plain");
  EXPECT_EQ(table.GetString(L"A"), L"plain");
}

TEST(LanguageTable, ReadsLongLinesWholeAndIsEmptiedByAMissingFile) {
  const test::TempDir folder;
  const std::string text(10'000, 'x');
  test::WriteFile(folder.Path("en.ini"), "A = " + text + "\r\n");

  LanguageTable table;
  ASSERT_TRUE(table.LoadFromFile(folder.WidePath("en.ini")));
  EXPECT_EQ(table.GetStringUtf8("A"), text);
  EXPECT_FALSE(table.LoadFromFile(folder.WidePath("missing.ini")));
  EXPECT_EQ(table.GetString(L"A"), L"");
}

TEST(LanguageTable, AReaderNeverSeesAHalfLoadedTable) {
  LanguageTable table;
  table.LoadFromMemory("A = x");
  std::atomic<bool> done = false;
  std::thread loader([&] {
    for (int i = 0; i < 2000; ++i) table.LoadFromMemory("B = y\nC = z\nA = x");
    done = true;
  });
  int misses = 0;
  while (!done) misses += table.GetString(L"A") != L"x";
  loader.join();
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace ui
