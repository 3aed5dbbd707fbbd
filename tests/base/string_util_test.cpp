// Conversions, formatting and edits of strings.
#include "base/string_util.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/format_text.h"
#include "base/web_address.h"

namespace base {
namespace {

using namespace std::string_literals;

TEST(Encoding, ConvertsBothWays) {
  const struct {
    unsigned code_page;
    std::string narrow;
    std::wstring wide;
  } kCases[] = {{CP_UTF8, "", L""},
                {CP_UTF8, "a\xE6\xB8\xB8\xF0\x9F\x8E\xAE", L"a\u6E38\U0001F3AE"},
                {CP_UTF8, "a\0b"s, L"a\0b"s},
                {936, "\xD3\xCE", L"\u6E38"}};
  for (const auto& c : kCases) {
    std::wstring wide = L"stale";
    std::string narrow = "stale";
    EXPECT_TRUE(MbcsToWide(c.narrow, wide, c.code_page));
    EXPECT_EQ(wide, c.wide);
    EXPECT_TRUE(WideToMbcs(c.wide, narrow, c.code_page));
    EXPECT_EQ(narrow, c.narrow);
  }
  EXPECT_EQ(Utf8ToWide("\xE6\xB8\xB8\xFF"), L"\u6E38\uFFFD");
  EXPECT_EQ(WideToUtf8(L"\u6E38"), "\xE6\xB8\xB8");
}

TEST(Encoding, ReportsAFailedConversion) {
  constexpr unsigned kUnknownCodePage = 12345;
  std::wstring wide = L"stale";
  std::string narrow = "stale";
  EXPECT_FALSE(MbcsToWide("text", wide, kUnknownCodePage));
  EXPECT_FALSE(WideToMbcs(L"text", narrow, kUnknownCodePage));
  EXPECT_EQ(wide, L"");
  EXPECT_EQ(narrow, "");
}

TEST(StringPrintf, FollowsIsoRulesInBothWidths) {
  EXPECT_EQ(StringPrintf(L"%5.2f%% (%ls/%s) %lld", 4.0, L"\u6E38", "b", 1LL << 40), L" 4.00% (\u6E38/b) 1099511627776");
  EXPECT_EQ(StringPrintf("%02d:%s:%zu", 7, "\xE6\xB8\xB8", size_t{9}), "07:\xE6\xB8\xB8:9");
}

TEST(StringPrintf, KeepsEveryCharacterAroundTheBufferSizes) {
  for (size_t length : {0, 1023, 1024, 1025, 2048, 100'000}) {
    const std::wstring wide(length, L'w');
    const std::string narrow(length, 'n');
    EXPECT_TRUE(StringPrintf(L"%ls", wide.c_str()) == wide) << length;
    EXPECT_TRUE(StringPrintf("%s", narrow.c_str()) == narrow) << length;
  }
}

TEST(StringPrintf, GivesNothingForATextBeyondTheLimit) {
  const std::string huge(32 << 20, 'x');
  EXPECT_EQ(StringPrintf("%s", huge.c_str()).size(), 0u);
}

TEST(StringUtil, SplitsWithoutEmptyItems) {
  using List = std::vector<std::wstring>;
  EXPECT_EQ(SplitStringToList(L"  one  two ", L" "), (List{L"one", L"two"}));
  EXPECT_EQ(SplitStringToList(L"a,;b;c", L";,"), (List{L"a", L"b", L"c"}));
  EXPECT_EQ(SplitStringToList(L"", L" "), List{});
  EXPECT_EQ(SplitStringToList(L",,", L","), List{});
}

TEST(StringUtil, ReplacesWithoutOverlapsOrRescanning) {
  const struct {
    const char *target, *find, *replacement, *expected;
    size_t count;
  } kCases[] = {{"aaa", "aa", "b", "ba", 1}, {"a-a", "a", "aa", "aa-aa", 2}, {"abab", "ab", "", "", 2},
                {"abc", "", "x", "abc", 0},  {"abc", "x", "y", "abc", 0},    {"", "a", "b", "", 0}};
  for (const auto& c : kCases) {
    std::string target = c.target;
    EXPECT_EQ(ReplaceAllA(c.find, c.replacement, target), c.count) << c.target;
    EXPECT_EQ(target, c.expected);
  }
}

TEST(StringUtil, TrimsBlanksAndLowCodesFromTheRight) {
  const std::pair<std::wstring, std::wstring> kCases[] = {
      {L" a b \r\n", L" a b"}, {L"a\x1E\x1D", L"a\x1E"}, {L"\t ", L""}};
  for (auto [text, expected] : kCases) {
    TrimRightW(text);
    EXPECT_EQ(text, expected);
  }
}

TEST(StringUtil, NormalizesSeparatorsInOnePass) {
  EXPECT_EQ(NormalizeFilePath(L"skin/../a//b.png"), LR"(skin\..\a\b.png)");
  EXPECT_EQ(NormalizeFilePath(LR"(\\a\\\b)"), LR"(\a\\b)");
}

TEST(StringUtil, IgnoresTheCaseOfLettersOnly) {
  EXPECT_TRUE(EqualsIgnoreCase(L"Az.PNG", L"aZ.png"));
  EXPECT_FALSE(EqualsIgnoreCase("[", "{"));
  EXPECT_FALSE(EqualsIgnoreCase("ab", "abc"));
}

TEST(FormatText, SubstitutesAndNeverInterpretsAnythingElse) {
  const std::pair<const wchar_t*, const wchar_t*> kCases[] = {{L"Speed: %ls/S", L"Speed: A%s/S"},
                                                              {L"%s of %d", L"A%s of B"},
                                                              {L"%%%S%%s", L"%A%s%s"},
                                                              {L"%ls %ls %ls %s", L"A%s B %ls %s"},
                                                              {L"%n%x%999999999s%*d %ls", L"%n%x%999999999s%*d A%s"},
                                                              {L"50% done, 100%", L"50% done, 100%"},
                                                              {L"%l", L"%l"},
                                                              {L"", L""}};
  for (const auto& [text, expected] : kCases) EXPECT_EQ(FormatText(text, {L"A%s", L"B"}), expected);
}

TEST(WebAddress, AcceptsOnlyHttpAndHttps) {
  for (const char* address : {"http://example.com", "HTTPS://example.com:8/a b?c=d://e#f"}) {
    EXPECT_TRUE(IsWebAddress(address)) << address;
    EXPECT_TRUE(IsWebAddress(Utf8ToWide(address))) << address;
  }
  const std::string kRefused[] = {"",
                                  "http://",
                                  "http:///a",
                                  "http:example.com",
                                  "example.com",
                                  " http://example.com",
                                  "httpx://example.com",
                                  "file:///C:/a.exe",
                                  R"(C:\a.exe http://example.com)",
                                  R"(http://\..\..\a.exe)",
                                  "http://example.com/\" --flag",
                                  "http://example.com/\r\n",
                                  "http://example.com\0.exe"s};
  for (const std::string& address : kRefused) {
    EXPECT_FALSE(IsWebAddress(address)) << address;
    EXPECT_FALSE(IsWebAddress(Utf8ToWide(address))) << address;
  }
}

}  // namespace
}  // namespace base
