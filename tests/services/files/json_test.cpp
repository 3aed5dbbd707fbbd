// Reading and writing JSON.
#include "services/files/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing::ElementsAre;

// value() throws on text that does not parse, so a slip in a test's JSON fails that test instead
// of passing as null.
Json::Value Parsed(std::string_view text) { return ParseJson(text).value(); }

TEST(JsonTest, RefusesWhatIsNotJsonWithoutTouchingTheOutput) {
  // The last text is well formed but nested 100,000 deep; it must be refused like the others, not
  // exhaust the stack.
  for (const std::string& text : {std::string(), std::string("<html>"), std::string("{\"a\":1,\"b\""),
                                  std::string(100'000, '[') + std::string(100'000, ']')}) {
    Json::Value out = "kept";
    std::string errors;
    EXPECT_FALSE(ParseJson(text, out, errors));
    EXPECT_EQ(out, "kept");
    // Empty text is refused without a message, which sets it apart from broken JSON.
    EXPECT_EQ(errors.empty(), text.empty());
  }
}

TEST(JsonTest, TypedAccessTakesOnlyWhatFits) {
  constexpr auto kNo = std::nullopt;
  // Fields left out of a row are nullopt: null, arrays and objects fit no type. 2147483648 is one
  // above the int32_t maximum, so JsonInt refuses it and JsonInt64 takes it; 9223372036854775808
  // is one above the int64_t maximum and fits neither. The string "7" is not turned into a number.
  const struct {
    const char* json;
    std::optional<std::string> string, text;
    std::optional<int32_t> int32;
    std::optional<int64_t> int64;
    std::optional<bool> boolean;
  } kCases[] = {
      {"\"7\"", "7", "7", kNo, kNo, kNo},
      {"-7", kNo, "-7", -7, -7, true},
      {"0", kNo, "0", 0, 0, false},
      {"1.5", kNo, "1.5", kNo, kNo, true},
      {"2147483648", kNo, "2147483648", kNo, 2147483648, true},
      {"9223372036854775808", kNo, "9223372036854775808", kNo, kNo, true},
      {"true", kNo, "true", kNo, kNo, true},
      {"null"},
      {"[1]"},
      {"{\"a\":1}"},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.json);
    const Json::Value value = Parsed(expected.json);
    EXPECT_EQ(JsonString(value), expected.string);
    EXPECT_EQ(JsonText(value), expected.text);
    EXPECT_EQ(JsonInt(value), expected.int32);
    EXPECT_EQ(JsonInt64(value), expected.int64);
    EXPECT_EQ(JsonBool(value), expected.boolean);
    // A lookup in something that is not an object gives null, so lookups can be chained without
    // checks: in {"a":1}, "b" is looked up in 1.
    EXPECT_TRUE(JsonMember(JsonMember(value, "a"), "b").isNull());
  }
  EXPECT_EQ(JsonMember(Parsed(R"({"a":1})"), "a"), 1);
}

TEST(JsonTest, SearchGoesInNameOrderAndIntoArraysOnly) {
  // "a" sorts before "k", so its array is searched first and gives 1, whereas "z" comes after and
  // 2 wins. A null "k" does not end the search. A null in the found column stands for no match.
  const struct {
    const char* json;
    Json::Value found;
  } kCases[] = {
      {R"({"k":2,"a":[0,{"k":1}]})", 1},
      {R"({"k":2,"z":[{"k":1}]})", 2},
      {R"({"k":null,"z":[{"k":1}]})", 1},
      {R"({"a":{"k":1}})", {}},
      {R"([{"k":1}])", {}},
  };
  for (const auto& [json, found] : kCases) {
    Json::Value out;
    EXPECT_EQ(FindJsonMember(Parsed(json), "k", out), !found.isNull()) << json;
    EXPECT_EQ(out, found) << json;
  }
}

TEST(JsonTest, StringLists) {
  std::vector<std::string> list;
  EXPECT_TRUE(JsonToStringList(Parsed(R"({"k":"a"})"), "k", list));
  EXPECT_THAT(list, ElementsAre("a"));
  // Six elements give four strings: null becomes an empty one, while the nested array and object
  // are dropped.
  EXPECT_TRUE(JsonToStringList(Parsed(R"({"x":[{"k":["a",1,true,null,[2],{}]}]})"), "k", list));
  EXPECT_THAT(list, ElementsAre("a", "1", "true", ""));
  // An empty array counts as failure and still clears the list.
  EXPECT_FALSE(JsonToStringList(Parsed(R"({"k":[]})"), "k", list));
  EXPECT_TRUE(list.empty());

  const test::TempDir dir;
  // ReadStringListJson appends, so "earlier" stays first throughout. An empty stored list is a
  // success that adds nothing; a missing file or an object fails and adds nothing.
  std::list<std::string> items = {"earlier"};
  EXPECT_FALSE(ReadStringListJson(dir.Path("list"), items));
  ASSERT_TRUE(WriteStringListJson(dir.Path("list"), {}));
  EXPECT_TRUE(ReadStringListJson(dir.Path("list"), items));
  ASSERT_TRUE(WriteStringListJson(dir.Path("list"), {"cef/a", "字"}));
  EXPECT_TRUE(ReadStringListJson(dir.Path("list"), items));
  test::WriteFile(dir.Path("list"), R"({"a":"b"})");
  EXPECT_FALSE(ReadStringListJson(dir.Path("list"), items));
  EXPECT_THAT(items, ElementsAre("earlier", "cef/a", "字"));
}

TEST(JsonTest, WritesTheFileFormAndTheRequestForm) {
  const Json::Value value = Parsed(R"({"b":{"c":1},"a":"字"})");
  const test::TempDir dir;
  ASSERT_TRUE(WriteJsonFile(dir.Path("file"), value));
  // The file form is indented with tabs, escapes non-ASCII characters and has no final line break,
  // while the compact form keeps them as UTF-8. Both put "a" before "b", whatever the input order.
  EXPECT_EQ(test::ReadFile(dir.Path("file")), "{\n\t\"a\" : \"\\u5b57\",\n\t\"b\" : \n\t{\n\t\t\"c\" : 1\n\t}\n}");
  EXPECT_EQ(ToCompactJson(value), R"({"a":"字","b":{"c":1}})");
}

}  // namespace
