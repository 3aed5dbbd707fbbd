// The local publisher's releases, as a launcher finds its way to them.
#include "download_fixture.h"
#include "services/files/json.h"
#include "services/files/md5.h"
#include "support/publisher/release_folder.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PublisherTest : public DownloadFixture {
 protected:
  Json::Value Fetch(const std::string& url) {
    Json::Value document;
    const auto parse = [&](int, int, const auto&, const char* data, int, const auto&) {
      document = ParseJson(data).value_or(Json::Value());
    };
    downloader_.Get(url, "", parse, kUser);
    return document;
  }
};

TEST_F(PublisherTest, FolderOfReleasesOffersTheNewestWithPatchesFromTheOthers) {
  WriteFile(folder_.Path("releases/game/1_9_1/ZEPH.exe"), "old game");
  WriteFile(folder_.Path("releases/game/1_9_1/data/a"), "same");
  WriteFile(folder_.Path("releases/game/1_1_2/ZEPH.exe"), "new game");
  WriteFile(folder_.Path("releases/game/1_1_2/data/a"), "same");
  WriteFile(folder_.Path("releases/predownload/2_0_0/data/a"), "next");
  EXPECT_EQ(PublishReleaseFolder(publisher_, folder_.Path("releases")),
            "launcher none, game 1_1_2, pre-download 2_0_0");

  const std::string game = Fetch(publisher_.DirectoryUrl() + "get/urls?key=WIN10CN_")["DlcAddr"][0].asString();
  Json::Value map = Fetch(game + "version_map.txt");
  EXPECT_EQ(map["version"]["md5"], "1_1_2");
  EXPECT_EQ(map["data/a"]["md5"], Md5Hex("same"));
  Json::Value patches = Fetch(game + "patchs/1_9_1/patch_list.txt")["list"];
  EXPECT_THAT(patches.getMemberNames(), ElementsAre("ZEPH.exe"));
  EXPECT_EQ(patches["ZEPH.exe"]["md5"], Md5Hex(publisher_.GetFile("game/patchs/1_9_1/ZEPH.exe.patch").value()));

  const std::string query = publisher_.DirectoryUrl() + "pre_download?channel=CN";
  EXPECT_EQ(ParseJson(Fetch(query)["info"][0].asString()).value()["CN_pc_addr"][0],
            publisher_.ContentUrl(Product::kPreDownload));
  EXPECT_TRUE(publisher_.GetFile("predownload/patchs/1_1_2/data/a.pndiff"));
  publisher_.Withdraw(Product::kPreDownload);
  EXPECT_THAT(Fetch(query)["info"], IsEmpty());
}

TEST_F(PublisherTest, PortIsExclusiveAndFreeAgainAtOnce) {
  for (int round = 0; round < 2; ++round) {
    Publisher publisher({.port = kDefaultPublisherPort});
    ASSERT_TRUE(publisher.IsListening());
    EXPECT_FALSE(Publisher({.port = kDefaultPublisherPort}).IsListening());
    // The side that hangs up first is left with the lingering connection.
    publisher.AddFault({.times = 1, .drop = true});
    UseServers({publisher.Url()});
    downloader_.GetMemory("get/urls", "", nullptr, kUser);
    EXPECT_EQ(publisher.Requests().size(), 2u);
  }
}

}  // namespace
}  // namespace test
