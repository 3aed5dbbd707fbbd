// Tests reading the common configuration.
#include "engine/common_config.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonConfig, TakesTheLanguageOrEnglishAndSkipsIncompleteItems) {
  const std::optional<CommonConfig> config = ParseCommonConfig(R"({
    "OverwriteStrings": [{"key": "STRING_A", "value": "甲"}, {"key": "STRING_B", "value": 2}, 7],
    "Titles": {"en": {"title_main": "Main", "title_sub": "Sub"}, "zh_CN": {"title_main": "主\n题"}},
    "Privacy": {"en": "https://example.com/privacy"},
    "Service": {"ja": "https://example.com/service"},
    "Forum": {"zh_CN": [
      {"name": "z", "url": "https://example.com/z", "NormalImage": "z.png", "HotImage": "zh.png", "Tooltips": "Z"},
      {"name": "cold", "url": "https://example.com/c", "NormalImage": "c.png"},
      {"url": "https://example.com/n", "NormalImage": "n.png", "HotImage": "nh.png"},
      {"name": "a", "url": "https://example.com/a", "NormalImage": "a.png", "HotImage": "ah.png"}]},
    "FAQ": {"NormalImage": "f.png", "HotImage": "fh.png", "en": {"url": "https://example.com/f", "Tooltips": "F"}}
  })",
                                                               "zh_CN");

  ASSERT_TRUE(config);
  EXPECT_EQ(config->textOverrides, (decltype(config->textOverrides){{L"STRING_A", L"甲"}}));
  EXPECT_EQ(config->titles, (decltype(config->titles){{"title_main", L"主\n题"}}));
  EXPECT_EQ(config->urlMap, (decltype(config->urlMap){{"Privacy", "https://example.com/privacy"},
                                                      {"Forum_z", "https://example.com/z"},
                                                      {"Forum_a", "https://example.com/a"},
                                                      {"FAQ", "https://example.com/f"}}));
  EXPECT_EQ(config->links, (std::vector<LinkRecord>{{"z.png", "zh.png", "Z", "Forum_z"},
                                                    {"a.png", "ah.png", "", "Forum_a"},
                                                    {"f.png", "fh.png", "F", "FAQ"}}));
}

TEST(CommonConfig, MembersOfTheWrongKindContributeNothing) {
  EXPECT_FALSE(ParseCommonConfig("{", "en"));
  for (const char* text : {"[]", R"({"OverwriteStrings": {"key": "a"}, "Titles": [1], "Privacy": "https://example.com",
                                     "Service": {"en": 4}, "Forum": {"en": "x"}, "FAQ": {"en": {"url": "u"}}})"}) {
    const std::optional<CommonConfig> config = ParseCommonConfig(text, "en");
    ASSERT_TRUE(config) << text;
    EXPECT_TRUE(config->textOverrides.empty() && config->titles.empty() && config->urlMap.empty() &&
                config->links.empty())
        << text;
  }
}

}  // namespace
