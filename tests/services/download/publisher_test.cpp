// The local publisher's releases, as a launcher finds its way to them, and its answers.
#include <algorithm>
#include <chrono>
#include <optional>

#include "download_fixture.h"
#include "services/files/json.h"
#include "services/files/md5.h"
#include "support/publisher/release_folder.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// The tests read the publisher's documents and answers through the engine's own blocking calls, as
// a launcher would. Fetch gets a document and parses it, and the release test follows the
// addresses in one document to the next. The others look at the port and at the times the
// publisher records for its requests.
class PublisherTest : public DownloadFixture {
 protected:
  Json::Value Fetch(const std::string& url) {
    Json::Value document;
    const auto parse = [&](int, int, const auto&, const char* data, int, const auto&) {
      document = ParseJson(data).value_or(Json::Value());
    };
    // Get runs the callback before it returns, so the document is filled in by the next line. An
    // answer that is not JSON leaves it null.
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
  // 1_1_2 is taken as the newest although 1_9_1 is the higher number, so the names of the folders
  // do not decide by their numbers.
  EXPECT_EQ(PublishReleaseFolder(publisher_, folder_.Path("releases")),
            "launcher none, game 1_1_2, pre-download 2_0_0");

  const std::string game = Fetch(publisher_.DirectoryUrl() + "get/urls?key=WIN10CN_")["DlcAddr"][0].asString();
  Json::Value map = Fetch(game + "version_map.txt");
  // The entry "version" is not a file: its md5 field carries the name of the release.
  EXPECT_EQ(map["version"]["md5"], "1_1_2");
  EXPECT_EQ(map["data/a"]["md5"], Md5Hex("same"));
  Json::Value patches = Fetch(game + "patchs/1_9_1/patch_list.txt")["list"];
  // data/a is the same in both releases, so only the changed program gets a patch.
  EXPECT_THAT(patches.getMemberNames(), ElementsAre("ZEPH.exe"));
  // The digest in the list is that of the patch itself, not of the file it produces.
  EXPECT_EQ(patches["ZEPH.exe"]["md5"], Md5Hex(publisher_.GetFile("game/patchs/1_9_1/ZEPH.exe.patch").value()));

  const std::string query = publisher_.DirectoryUrl() + "pre_download?channel=CN";
  // The entries of info are strings that hold JSON of their own, hence the second parse.
  EXPECT_EQ(ParseJson(Fetch(query)["info"][0].asString()).value()["CN_pc_addr"][0],
            publisher_.ContentUrl(Product::kPreDownload));
  // The pre-download is patched from the current game release, where data/a still reads "same".
  EXPECT_TRUE(publisher_.GetFile("predownload/patchs/1_1_2/data/a.pndiff"));
  publisher_.Withdraw(Product::kPreDownload);
  EXPECT_THAT(Fetch(query)["info"], IsEmpty());
}

TEST_F(PublisherTest, PortIsExclusiveAndFreeAgainAtOnce) {
  // The second round opens the same port right after the first publisher is gone.
  for (int round = 0; round < 2; ++round) {
    Publisher publisher({.port = kDefaultPublisherPort});
    ASSERT_TRUE(publisher.IsListening());
    EXPECT_FALSE(Publisher({.port = kDefaultPublisherPort}).IsListening());
    // The side that hangs up first is left with the lingering connection.
    publisher.AddFault({.times = 1, .drop = true});
    UseServers({publisher.Url()});
    downloader_.GetMemory("get/urls", "", nullptr, kUser);
    // The dropped request is followed by one retry, which gets an answer.
    EXPECT_EQ(publisher.Requests().size(), 2u);
  }
}

// A server far away answers each request late, after a time drawn from the fault's seed, and the publisher says when
// each answer had gone whole. One that was cut short never did.
TEST_F(PublisherTest, DelaysEachAnswerByATimeThatItsSeedRepeats) {
  constexpr auto kShortest = 50ms;
  constexpr auto kLongest = 450ms;
  constexpr size_t kAnswers = 4;
  publisher_.SetFile("late", "x");
  const auto delays = [&] {
    // Restart clears the faults and the requests. Adding the fault again starts the draws afresh
    // from the seed, and the list below holds this run only.
    Restart();
    publisher_.AddFault({.match = "late", .delay = kShortest, .delayUpTo = kLongest, .delaySeed = 39});
    for (size_t i = 0; i < kAnswers; ++i) downloader_.GetMemory("late", "", nullptr, kUser);
    std::vector<std::chrono::steady_clock::duration> taken;
    for (const Request& each : publisher_.Requests("late")) {
      EXPECT_TRUE(each.answered);
      // An answer without an end time counts as no delay instead of throwing, and then fails the
      // check for the shortest delay.
      taken.push_back(each.answered.value_or(each.received) - each.received);
    }
    return taken;
  };
  const auto first = delays();
  const auto again = delays();
  ASSERT_EQ(first.size(), kAnswers);
  ASSERT_EQ(again.size(), kAnswers);
  for (size_t i = 0; i < kAnswers; ++i) {
    EXPECT_GE(first[i], kShortest);
    // The same draws, give or take the time that a busy machine adds.
    EXPECT_LT(first[i] - again[i], (kLongest - kShortest) / 4);
    EXPECT_GT(first[i] - again[i], -(kLongest - kShortest) / 4);
  }
  const auto [shortest, longest] = std::ranges::minmax(first);
  // Delays that were all alike would pass the checks above, so the four must also spread over more
  // than 100 ms.
  EXPECT_GT(longest - shortest, (kLongest - kShortest) / 4);

  publisher_.SetFile("cut", "xyz");
  // One of the three bytes goes out, so the answer has begun but is not whole.
  publisher_.AddFault({.match = "cut", .cutAfter = 1});
  downloader_.GetMemory("cut", "", nullptr, kUser);
  EXPECT_THAT(publisher_.Requests("cut"), Each(Field(&Request::answered, std::nullopt)));
}

}  // namespace
}  // namespace test
