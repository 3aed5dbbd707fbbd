// Downloading files from servers that behave: chunks, waves, resuming, pausing and limits.
#include <chrono>

#include "download_fixture.h"
#include "services/download/resume_file.h"
#include "services/files/md5.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// The tests publish files on a well-behaved local server, queue them and pump the engine, then
// check results, disk contents and the ranges requested. Stalls and slow answers are used here to
// hold a transfer at a known point, so that a test can cancel, pause or re-limit it there.
// Clearing the faults, or Restart, which also does so, lets the transfers go on. What must not
// happen is checked after PumpAWhile has given the engine time to do it.
class FileDownloadTest : public DownloadFixture {
 protected:
  // For showing that something does not happen.
  void PumpAWhile() {
    int ticks = 0;
    // The condition counts its own calls and turns true on the 31st, so the engine is pumped 31
    // times.
    ASSERT_TRUE(PumpUntil([&] { return ++ticks > 30; }));
  }

  const std::string content_ = RandomBytes(300'000);
};

TEST_F(FileDownloadTest, LargeFileComesInChunksAndResumesWithoutFetchingAnythingTwice) {
  // This makes three chunks: two full ones and a last one of 100 bytes, which is too short to
  // reach the stall at 5,000.
  const std::string content = RandomBytes(2 * kChunkSize + 100);
  publisher_.AddFault({.stallAfter = 5000});
  Offer("data/big.bin", content);
  // Setting the total makes the engine report to the host at once, so the newest record holds the
  // current count of done bytes.
  const auto done_bytes = [&] {
    downloader_.SetTotalBytes(content.size());
    return host_.bytes.back().second;
  };
  ASSERT_TRUE(PumpUntil([&] { return done_bytes() == 5000 + 5000 + 100; }));
  EXPECT_THAT(Ranges(), UnorderedElementsAre("bytes=0-33554431", "bytes=33554432-67108863", "bytes=67108864-67108963"));

  downloader_.CancelAll(SpeedProfile::kGame);
  PumpAWhile();
  // A cancelled file gets no result, but its resume file stays for the next run.
  EXPECT_THAT(results_, IsEmpty());
  EXPECT_TRUE(Downloader::ResumeFileMd5Matches(Local("data/big.bin"), Md5Hex(content)));

  Restart();
  Add("data/big.bin", content);
  // Nothing has been pumped since Add, so these bytes come from the resume file alone.
  EXPECT_EQ(done_bytes(), 10'100);
  EXPECT_EQ(host_.log.downloadSize, 10'100);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "data/big.bin"}));
  // Both full chunks go on 5,000 bytes after their start, the second at 33554432 + 5000 =
  // 33559432. The short chunk was finished and is not requested again.
  EXPECT_THAT(Ranges(), UnorderedElementsAre("bytes=5000-33554431", "bytes=33559432-67108863"));
  EXPECT_TRUE(Holds("data/big.bin", content));
  EXPECT_THAT(host_.bytes.back(), Pair(content.size(), content.size()));
  EXPECT_EQ(Trace(), "");
}

// What is on the disk at any moment is what a killed process leaves behind.
TEST_F(FileDownloadTest, RunningDownloadKeepsATruthfulResumeFile) {
  // At this rate the 300,000 bytes take about 15 seconds, which leaves time to look at the files
  // halfway.
  publisher_.AddFault({.bytesPerSecond = 20'000});
  Offer("a", content_);
  std::vector<ChunkRecord> chunks;
  ASSERT_TRUE(PumpUntil([&] {
    if (!PathExists(Local("a"))) return false;
    EXPECT_TRUE(ReadResumeFile(Local("a"), Md5Hex(content_), content_.size(), chunks));
    // An empty list also ends the wait, so that the size check below reports it instead of a
    // time-out.
    return chunks.empty() || chunks[0].begin > 0;
  }));
  ASSERT_THAT(chunks, SizeIs(1));
  // The file may already be longer than the record says, but all bytes before the recorded
  // position must be right.
  EXPECT_TRUE(ReadFile(Local("a")).starts_with(content_.substr(0, chunks[0].begin)));
  EXPECT_THAT(host_.speeds, testing::Not(IsEmpty()));
}

TEST_F(FileDownloadTest, TransfersRunInWavesOfFive) {
  publisher_.AddFault({.match = "f0", .stallAfter = 0});
  for (int i = 0; i < 7; ++i) Offer("f" + std::to_string(i), RandomBytes(1000, i));
  ASSERT_TRUE(PumpUntil([&] { return LocalSize("f1") + LocalSize("f2") + LocalSize("f3") + LocalSize("f4") == 4000; }));
  PumpAWhile();
  // Four of the five transfers are over and f0 still hangs. The next wave waits for the whole of
  // this one, so f5 must not have been asked for.
  EXPECT_THAT(publisher_.Requests("f5"), IsEmpty());

  publisher_.ClearFaults();
  ASSERT_THAT(Results(7), SizeIs(7));
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Holds("f" + std::to_string(i), RandomBytes(1000, i)));
}

TEST_F(FileDownloadTest, SomeFilesNeedNoTransfer) {
  WriteFile(Local("there"), content_);
  // The digest of the data file decides, so an unreadable resume file beside it does no harm and
  // is removed.
  WriteFile(Local("there.cfg"), "not JSON");
  WriteFile(Local("emptied"), "stale");
  // This puts a folder where the engine will want to open a file.
  WriteFile(Local("folder/file"), "");
  Add("there", content_);
  Add("new/empty", "");
  Add("emptied", "");
  Add("folder", "");
  // A size of 0 means that an empty file is made without a transfer, and its digest cannot match
  // that of the content.
  Add("sizeless", "sizeless", Md5Hex(content_), 0);
  UseServers({});
  Add("nowhere", content_);

  // No pump has run, so these results were all delivered from within Add.
  EXPECT_THAT(results_, ElementsAre(FileResult{0, "there"}, FileResult{0, "new/empty"}, FileResult{0, "emptied"},
                                    FileResult{-2, "folder", "open:(" + Local("folder") + ") failed,errno:5"},
                                    FileResult{-4, "sizeless", "check md5 error"},
                                    FileResult{-1, "nowhere", "DownloadFile URL is empty"}));
  EXPECT_TRUE(Holds("there", content_));
  EXPECT_TRUE(Holds("new/empty", ""));
  EXPECT_TRUE(Holds("emptied", ""));
  // Only the file that was already there adds to this count.
  EXPECT_EQ(host_.log.downloadSize, std::ssize(content_));
}

TEST_F(FileDownloadTest, LongerStaleFileIsReplacedAtTheFirstAttempt) {
  publisher_.SetFile("a", content_);
  // Without a digest the wrong length is the only sign that the file is stale. Either way the tail
  // has to go, and one request has to do.
  for (const std::string& md5 : {Md5Hex(content_), std::string()}) {
    Restart();
    WriteFile(Local("a"), content_ + "tail");
    Add("a", "a", md5, content_.size());
    EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
    EXPECT_TRUE(Holds("a", content_));
    EXPECT_THAT(Ranges(), SizeIs(1));
  }
}

TEST_F(FileDownloadTest, OddNamesAreEncodedAndReachTheDiskUnchanged) {
  const std::string name = "Game Data/100% #1 关卡ไทย.bin";
  host_.useWebExtraParam = true;
  Offer(name, content_);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, name}));
  EXPECT_TRUE(Holds(name, content_));
  const Request request = publisher_.Requests().at(0);
  // The slash stays as it is, while the percent sign, the spaces, the number sign and the bytes of
  // the UTF-8 characters are escaped. A bare number sign would end the path.
  EXPECT_THAT(request.target, StartsWith("/Game%20Data/100%25%20%231%20%E5%85%B3"));
  EXPECT_THAT(request.query, testing::MatchesRegex("t=\\d+"));
}

TEST_F(FileDownloadTest, RequestsForOneLocalFileNeverWriteAtTheSameTime) {
  publisher_.SetFile("first", content_);
  Add("first", "shared", Md5Hex(content_), content_.size());
  // Nothing is published as "twin", so it can succeed only by finding the file that the first
  // request has finished.
  Add("twin", "shared", Md5Hex(content_), content_.size());
  downloader_.SetTotalBytes(2 * content_.size());
  EXPECT_THAT(Results(2), ElementsAre(FileResult{0, "first"}, FileResult{0, "twin"}));
  EXPECT_THAT(Ranges(), SizeIs(1));
  // Both requests count towards the total, though the bytes came over the wire once.
  EXPECT_THAT(host_.bytes.back(), Pair(600'000, 600'000));

  Restart();
  publisher_.AddFault({.match = "first", .stallAfter = 1000});
  Add("first", "contested", Md5Hex(content_), content_.size());
  ASSERT_TRUE(PumpUntil([&] { return LocalSize("contested") == 1000; }));
  publisher_.SetFile("later", "other content");
  // With another digest for the same local file the later request takes over, and the one it
  // replaces reports nothing. The size 13 is the length of "other content".
  Add("later", "contested", Md5Hex("other content"), 13);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "later"}));
  EXPECT_TRUE(Holds("contested", "other content"));
}

TEST_F(FileDownloadTest, QueuedFilesKeepTheirServers) {
  Offer("a", content_);
  UseServers({DeadServerUrl()});
  // Nothing was pumped before the servers changed, so the file can only come from the server list
  // in force when it was queued.
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
}

TEST_F(FileDownloadTest, PauseHoldsRunningAndWaitingTransfers) {
  publisher_.AddFault({.stallAfter = 1000});
  Offer("running", content_);
  ASSERT_TRUE(PumpUntil([&] { return LocalSize("running") == 1000; }));
  Offer("waiting", content_);

  downloader_.Pause();
  EXPECT_TRUE(downloader_.IsPaused());
  // The server is now free to send the rest, so it is the pause that keeps the file at 1,000
  // bytes.
  publisher_.ClearFaults();
  PumpAWhile();
  EXPECT_EQ(LocalSize("running"), 1000);
  EXPECT_THAT(publisher_.Requests("waiting"), IsEmpty());

  downloader_.Resume();
  EXPECT_FALSE(downloader_.IsPaused());
  EXPECT_THAT(Results(2), ElementsAre(FileResult{0, "running"}, FileResult{0, "waiting"}));
  EXPECT_TRUE(Holds("running", content_));
  // A single request shows that the paused transfer went on and was not started anew.
  EXPECT_THAT(Ranges("running"), SizeIs(1));
  EXPECT_THAT(host_.events, ElementsAre("paused", StartsWith("pause|"), StartsWith("15|click_launch_pause_game|"),
                                        "16|click_launch_continue_download_game|||", "running"));
}

TEST_F(FileDownloadTest, PauseThatOutlastsTheTimeOutCostsNoAttempt) {
  Restart({.file = {.connect = 10s, .total = 1500ms}});
  publisher_.AddFault({.stallAfter = 0});
  publisher_.SetFile("a", content_);
  // Starting at attempt 2 leaves no attempt to spare, so the download would fail if the time-out
  // were charged for.
  downloader_.AddFile("a", Local("a"), Md5Hex(content_), content_.size(), nullptr, nullptr, kUser, /*attempt=*/2);
  downloader_.Pump();
  downloader_.Pause();
  // This is 100 ms past the total time allowed, all of it spent paused.
  const auto timed_out = std::chrono::steady_clock::now() + 1600ms;
  ASSERT_TRUE(PumpUntil([&] { return std::chrono::steady_clock::now() > timed_out; }));
  downloader_.Pump();

  publisher_.ClearFaults();
  downloader_.Resume();
  // The file was added without a callback, so its completion has to be read from the disk.
  EXPECT_TRUE(PumpUntil([&] { return Holds("a", content_); }));
}

// The limit is that of all the transfers together.
TEST_F(FileDownloadTest, SpeedLimitOfTheCurrentProfileIsObeyed) {
  constexpr int64_t kBytesPerSecond = 1000 * 1020;
  // One piece passes before it is paid for, and a tenth of a second may be saved up.
  constexpr int64_t kHeadStart = (16 << 10) + kBytesPerSecond / 10;
  host_.preDownloadLimit = {true, 1000};
  // The game profile has no limit in force, so using it by mistake would let the files through too
  // fast.
  host_.gameLimit = {false, 1};
  // Nothing is queued yet; the call is there to make pre-download the current profile.
  downloader_.CancelAll(SpeedProfile::kPreDownload);
  const auto start = std::chrono::steady_clock::now();
  // Five files fill one wave, so they all share the limit at once.
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  for (const std::string& name : names) Offer(name, content_);
  EXPECT_THAT(Results(names.size()), Each(Field(&FileResult::code, 0)));
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The five files make 1,500,000 bytes and the head start is 16,384 + 102,000 = 118,384, so the
  // run must take at least about 1.35 seconds.
  EXPECT_LE(names.size() * content_.size(), elapsed.count() * kBytesPerSecond + kHeadStart);
  for (const std::string& name : names) EXPECT_TRUE(Holds(name, content_));
  for (const auto& [seconds_left, speed] : host_.speeds) EXPECT_LE(speed, kBytesPerSecond);
}

TEST_F(FileDownloadTest, ChangedSpeedLimitReachesARunningTransfer) {
  host_.gameLimit = {true, 1};
  Offer("a", content_);
  ASSERT_TRUE(PumpUntil([&] { return LocalSize("a") > 0; }));

  host_.gameLimit.enabled = false;
  // The running transfer belongs to the game profile, so applying the other one must leave it
  // slow.
  downloader_.ApplySpeedLimit(SpeedProfile::kPreDownload);
  PumpAWhile();
  EXPECT_THAT(results_, IsEmpty());

  downloader_.ApplySpeedLimit(SpeedProfile::kGame);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
  // The new limit must reach the transfer that is already open, without a second request.
  EXPECT_THAT(Ranges(), SizeIs(1));
}

TEST_F(FileDownloadTest, CancelOrStopFromACallbackSilencesTheRest) {
  publisher_.SetFile("a", "content");
  for (const bool stop : {false, true}) {
    Restart();
    int calls = 0;
    const auto on_done = [&](auto...) {
      ++calls;
      stop ? downloader_.Stop() : downloader_.CancelAll(SpeedProfile::kGame);
    };
    // Each file gets its own local name, because requests for the same local file would be merged.
    for (int i = 0; i < 8; ++i) downloader_.AddFile("a", Local(std::to_string(i)), "", 7, on_done, nullptr, kUser);
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    PumpAWhile();
    EXPECT_EQ(calls, 1);
    // The first wave of five had been requested when the first callback ran. The other four stay
    // silent, and the last three files are not requested.
    EXPECT_THAT(Ranges(), SizeIs(5));
  }
}

}  // namespace
}  // namespace test
