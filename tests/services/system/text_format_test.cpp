// Splitting texts, and the text forms of durations and versions.
#include "services/system/text_format.h"

#include <gtest/gtest.h>

namespace {

// Tables of inputs and expected results for SplitStringA, SplitStringW, FormatHms and
// ParseVersionTriplet, with the edge cases written out: empty pieces, negative durations, a buffer
// that is too small and malformed versions.
TEST(TextFormatTest, SplitKeepsEmptyPiecesExceptAtTheEnd) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } kCases[] = {{"1_0_10077", {"1", "0", "10077"}}, {"a_b_", {"a", "b"}}, {"_a", {"", "a"}},
                {"a__b", {"a", "", "b"}},           {"a", {"a"}},         {"", {}}};
  // Reused without clearing, so each case also shows that the pieces of the one before are
  // replaced.
  std::vector<std::string> out;
  for (const auto& [text, pieces] : kCases) {
    EXPECT_EQ(SplitStringA(text, "_", out), std::ssize(pieces));
    EXPECT_EQ(out, pieces);
  }
  std::vector<std::wstring> wide;
  EXPECT_EQ(SplitStringW(L"C:\\Games\\x", L"\\", wide), 3);
  // An empty separator yields no pieces at all, not the whole text.
  EXPECT_EQ(SplitStringW(L"a", L"", wide), 0);
}

TEST(TextFormatTest, FormatsDurations) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Hours may grow past two digits, and a negative duration stays
  // whole in the seconds field.
  const std::pair<int32_t, const wchar_t*> kCases[] = {
      {3725, L"01:02:05"}, {59, L"00:00:59"}, {360'000, L"100:00:00"}, {-5, L"00:00:-5"}, {-3700, L"00:00:-3700"}};
  for (const auto& [seconds, text] : kCases) EXPECT_EQ(FormatHms(seconds), text);

  // Room for eight characters and the terminating null. 100:00:00 has nine characters, so it does
  // not fit and gives -1.
  wchar_t buffer[9];
  EXPECT_EQ(FormatHms(60, buffer, std::size(buffer)), 8);
  EXPECT_STREQ(buffer, L"00:01:00");
  EXPECT_EQ(FormatHms(360'000, buffer, std::size(buffer)), -1);
}

TEST(TextFormatTest, VersionsComeOutInTheirComparisonOrder) {
  using Numbers = std::array<int32_t, 3>;
  // The second and third numbers come out swapped: 1_2_3 gives 1, 3, 2. A leading blank, letters
  // after a digit and one closing separator are accepted. 2147483648 is one more than an int32_t
  // holds.
  const std::pair<const char*, std::optional<Numbers>> kCases[] = {{"1_2_3", Numbers{1, 3, 2}},
                                                                   {" 1_2x_-3_", Numbers{1, -3, 2}},
                                                                   {"1_2", {}},
                                                                   {"1_2_3_4", {}},
                                                                   {"1__3", {}},
                                                                   {"1_a_3", {}},
                                                                   {"1_2_2147483648", {}}};
  for (const auto& [text, expected] : kCases) {
    // Starting from nines shows that a failed parse sets all three outputs to zero.
    Numbers numbers = {9, 9, 9};
    EXPECT_EQ(ParseVersionTriplet(text, &numbers[0], &numbers[1], &numbers[2]), expected.has_value()) << text;
    EXPECT_EQ(numbers, expected.value_or(Numbers{})) << text;
  }
}

}  // namespace
