// Tests reading, refusing and comparing version maps, and the apply list.
#include "engine/version_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/apply_list.h"
#include "support/temp_dir.h"

namespace {

using testing::ElementsAre;

TEST(VersionMap, ReadsBothForms) {
  const std::string list_form = R"({"version": "1_0_2", "note": 5, "list": {"a/b c.dll": {"md5": "m1", "size": 7}}})";
  const std::string root_form = R"({"version": {"md5": "1_0_2", "size": -1}, "数据": {"md5": "m2"}})";
  VersionMap map;
  std::string error;

  ASSERT_TRUE(ParseVersionMap(list_form, map, error)) << error;
  EXPECT_EQ(map, (VersionMap{{"a/b c.dll", {"m1", 7}}}));
  EXPECT_EQ(GetVersionMapVersion(map), "");
  EXPECT_EQ(ReadMapTextVersion(list_form), "1_0_2");

  ASSERT_TRUE(ParseVersionMap(root_form, map, error)) << error;
  EXPECT_EQ(map, (VersionMap{{"version", {"1_0_2", 0}}, {"数据", {"m2", 0}}}));
  EXPECT_EQ(GetVersionMapVersion(map), "1_0_2");
  EXPECT_EQ(ReadMapTextVersion(root_form), "1_0_2");
}

// The publishing guide tells publishers what becomes of a file whose name a form takes for itself.
TEST(VersionMap, KeepsTheNamesThatTheFormsTakeOutOfTheUpdate) {
  constexpr char kDigest[] = "0123456789abcdef0123456789abcdef";
  const std::string file = R"({"md5": ")" + std::string(kDigest) + R"(", "size": 3})";
  const struct {
    std::string text;
    const char* version;  // Null: the map is refused.
    std::vector<std::string> fetched;
  } kCases[] = {
      {R"({"version": "1_0_2", "list": {"a": )" + file + R"(, "version": )" + file + "}}", "1_0_2", {"a"}},
      {R"({"a": )" + file + R"(, "version": )" + file + "}", kDigest, {"a"}},
      {R"({"version": "1_0_2", "list": {"list": )" + file + "}}", "1_0_2", {"list"}},
      {R"({"a": )" + file + R"(, "list": )" + file + "}", nullptr, {}},
      {R"({"version": {"md5": "1_0_2"}, "list": {"a": )" + file + "}}", "1_0_2", {"a"}},
      {R"({"version": "1_0_2", "a": )" + file + "}", "1_0_2", {"a"}},
  };
  for (const auto& [text, version, fetched] : kCases) {
    VersionMap remote;
    std::string error;
    ASSERT_EQ(ParseVersionMap(text, remote, error), version != nullptr) << text;
    if (!version) continue;
    EXPECT_EQ(ReadMapTextVersion(text), version) << text;
    VersionMap local, update;
    std::vector<std::string> local_only;
    DiffVersionMaps(local, remote, update, local_only);
    std::vector<std::string> paths;
    for (const auto& entry : update) paths.push_back(entry.first);
    EXPECT_EQ(paths, fetched) << text;
  }
}

TEST(VersionMap, RefusesAMapWholeForOneBadMember) {
  const char* const kMembers[] = {
      R"("../x": {"md5": "m", "size": 1})",
      R"("a/../../x": {"md5": "m", "size": 1})",
      R"("a\\..\\..\\x": {"md5": "m", "size": 1})",
      R"("/x": {"md5": "m", "size": 1})",
      R"("\\\\host\\share\\x": {"md5": "m", "size": 1})",
      R"("C:/x": {"md5": "m", "size": 1})",
      R"("x:stream": {"md5": "m", "size": 1})",
      R"("a/NUL.txt": {"md5": "m", "size": 1})",
      R"("x\u0000y": {"md5": "m", "size": 1})",
      R"("": {"md5": "m", "size": 1})",
      R"("x": {"md5": "m", "size": -1})",
      R"("x": {"md5": "m", "size": 2147483648})",
      R"("x": {"md5": "m", "size": "1"})",
      R"("x": {"md5": "../m", "size": 1})",
      R"("x": {"md5": {}, "size": 1})",
      R"("x": [])",
      R"("x": null)",
      R"("version": {"md5": "..\\1_0_0"})",
      R"("version": "a/b")",
  };
  const VersionMap before = {{"kept", {"k", 1}}};
  for (const std::string member : kMembers) {
    const std::string entries = R"({"good": {"md5": "g", "size": 1}, )" + member + "}";
    for (const std::string& text : {entries, R"({"list": )" + entries + "}"}) {
      VersionMap map = before;
      std::string error;
      EXPECT_FALSE(ParseVersionMap(text, map, error)) << text;
      EXPECT_NE(error, "") << text;
      EXPECT_EQ(map, before) << text;
    }
  }
}

TEST(VersionMap, SurvivesDocumentsThatAreNoMaps) {
  const std::string kTexts[] = {"",
                                "<html>",
                                "[]",
                                "7",
                                "null",
                                "\"a\"",
                                R"({"list": 3})",
                                R"({"version": "..", "list": {}})",
                                std::string(100000, '[')};
  for (const std::string& text : kTexts) {
    VersionMap map;
    std::string error;
    EXPECT_FALSE(ParseVersionMap(text, map, error)) << text.substr(0, 40);
    EXPECT_EQ(ReadMapTextVersion(text, "fallback"), "fallback") << text.substr(0, 40);
  }
}

// Common Windows tools print digests in upper case. Whatever is not 32 hex digits is no digest, and is kept as it is.
TEST(VersionMap, KeepsDigestsInTheCaseThatMd5Writes) {
  const struct {
    const char* md5;
    const char* read;
  } kCases[] = {
      {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef"},
      {"D41d8cD98f00B204e9800998eCf8427E", "d41d8cd98f00b204e9800998ecf8427e"},
      {"d41d8cd98f00b204e9800998ecf8427e", "d41d8cd98f00b204e9800998ecf8427e"},
      {"D41D8CD98F00B204E9800998ECF8427", "D41D8CD98F00B204E9800998ECF8427"},
      {"D41D8CD98F00B204E9800998ECF8427EA", "D41D8CD98F00B204E9800998ECF8427EA"},
      {"G41D8CD98F00B204E9800998ECF8427E", "G41D8CD98F00B204E9800998ECF8427E"},
      {"", ""},
  };
  for (const auto& [md5, read] : kCases) {
    const std::string entry = R"("a": {"md5": ")" + std::string(md5) + R"(", "size": 1})";
    for (const std::string& text :
         {"{" + entry + R"(, "version": {"md5": "ABC"}})", R"({"version": "ABC", "list": {)" + entry + "}}"}) {
      VersionMap map;
      std::string error;
      ASSERT_TRUE(ParseVersionMap(text, map, error)) << text << error;
      EXPECT_EQ(map.at("a").md5, read) << text;
      EXPECT_EQ(ReadMapTextVersion(text), "ABC");
      if (map.contains(kVersionEntry)) {
        EXPECT_EQ(GetVersionMapVersion(map), "ABC");
      }
    }
  }
}

TEST(VersionMap, AMissingFileEmptiesTheMapAndGivesTheFallbackVersion) {
  const test::TempDir dir;
  VersionMap map = {{"old", {"m", 1}}};
  std::string error;
  EXPECT_FALSE(LoadVersionMapFile(dir.WidePath("none.txt"), map, error));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(ReadMapFileVersion(dir.WidePath("none.txt"), "1.0.0"), "1.0.0");
}

TEST(VersionMap, DiffGoesByDigestAlone) {
  VersionMap local = {{"a", {"m1", 1}}, {"b", {"m2", 1}}, {"c", {"m3", 1}}, {"version", {"1_0_0"}}};
  const VersionMap remote = {{"a", {"m1", 99}}, {"b", {"m9", 2}}, {"d", {"m4", 3}}, {"version", {"2_0_0"}}};
  VersionMap update = {{"stale", {}}};
  std::vector<std::string> local_only = {"earlier"};

  DiffVersionMaps(local, remote, update, local_only);

  EXPECT_EQ(update, (VersionMap{{"b", {"m9", 2}}, {"d", {"m4", 3}}}));
  EXPECT_THAT(local_only, ElementsAre("earlier", "c"));
  EXPECT_EQ(local, (VersionMap{{"c", {"m3", 1}}}));
}

TEST(ApplyList, KeepsItsOrderAndIsNeverOverwrittenByAnEmptyOne) {
  const test::TempDir dir;
  const std::string path = dir.Path(kApplyListFile);
  ASSERT_TRUE(WriteApplyList(path, {"1_0_2", {"z", "数据/a"}}));
  EXPECT_TRUE(WriteApplyList(path, {"1_0_3", {}}));
  EXPECT_TRUE(WriteApplyList(path, {"", {"x"}}));
  EXPECT_FALSE(WriteApplyList(dir.Path("missing/list.txt"), {"1_0_2", {"z"}}));

  ApplyList list = {"old", {"old"}};
  ASSERT_TRUE(ReadApplyList(path, list));
  EXPECT_EQ(list.version, "1_0_2");
  EXPECT_THAT(list.fileList, ElementsAre("z", "数据/a"));

  for (const char* text : {"[1]", R"({"version": 1, "fileList": []})", R"({"version": "1", "fileList": "a"})"}) {
    test::WriteFile(path, text);
    EXPECT_FALSE(ReadApplyList(path, list)) << text;
  }
}

}  // namespace
