// Tests reading server addresses out of the directory's answers.
#include "engine/server_lists.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Feeds whole answers to the two parsers and checks the return value, the error text and the lists
// they fill. Both lists start with "old", so a case can tell a list that was emptied from one that
// was left alone.
TEST(ServerLists, DirectoryAnswer) {
  const struct {
    const char* text;
    // When false, the pre-download list must keep "old", even if the answer names a server for it.
    bool withPreDownload;
    Texts servers;
    Texts preServers;
  } kCases[] = {
      {R"({"DlcAddr": ["a", "b"], "Others": "{\"PreDlcAddr\": \"p\"}"})", true, {"a", "b"}, {"p"}},
      {R"({"DlcAddr": "a", "Others": "{\"PreDlcAddr\": \"p\"}"})", false, {"a"}, {"old"}},
      {R"({"DlcAddr": "a", "Others": "not json"})", true, {"a"}, {}},
      {R"({"DlcAddr": "a", "Others": {"PreDlcAddr": "p"}})", true, {"a"}, {}},
      {R"({"DlcAddr": []})", true, {}, {}},
      {"[3]", true, {}, {}},
      {"<html>", false, {}, {"old"}},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.text);
    Texts servers = {"old"};
    Texts pre_servers = {"old"};
    std::string error;
    // Success depends on the main servers alone: "Others" that cannot be read empties the
    // pre-download list but is no error.
    EXPECT_EQ(ParseDlcDirectory(expected.text, servers, pre_servers, error, expected.withPreDownload),
              !expected.servers.empty());
    EXPECT_EQ(error.empty(), !expected.servers.empty());
    EXPECT_EQ(servers, expected.servers);
    EXPECT_EQ(pre_servers, expected.preServers);
  }
}

TEST(ServerLists, PreDownloadAnswer) {
  // The first entry of "info" decides, so "c" from the second is not added. An answer without
  // usable addresses fails and empties the list.
  const std::pair<const char*, Texts> kCases[] = {
      {R"({"info": ["{\"CN_pc_addr\": [\"a\", \"b\"]}", "{\"CN_pc_addr\": \"c\"}"]})", {"a", "b"}},
      {R"({"info": ["{\"JP_pc_addr\": \"a\"}"]})", {}},
      {R"({"info": ["{"]})", {}},
      {R"({"info": [{}]})", {}},
      {"{}", {}},
  };
  for (const auto& [text, expected] : kCases) {
    Texts servers = {"old"};
    std::string error;
    EXPECT_EQ(ParsePcAddrList(text, servers, error), !expected.empty()) << text;
    EXPECT_EQ(servers, expected) << text;
  }
}

}  // namespace
