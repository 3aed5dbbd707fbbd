// Downloading from servers, and to disks, that do not behave.
#include <chrono>

#include "download_fixture.h"
#include "services/download/resume_file.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

// The tests queue a file of 100,000 random bytes, set a fault on the local publisher or damage
// what lies on the disk, and pump the engine until it reports. They then compare the result code,
// the bytes on the disk, the Range headers the publisher saw and sometimes the trace log. Restart
// drops faults, requests and results but leaves published and local files alone, so a loop over
// cases calls it first and sets its servers and faults afterwards.
class DownloadFaultTest : public DownloadFixture {
 protected:
  // content_ is initialised before this body runs, and publisher_ belongs to the base class, so
  // both are ready here.
  DownloadFaultTest() { publisher_.SetFile("a", content_); }

  const std::string content_ = RandomBytes(100'000);
};

TEST_F(DownloadFaultTest, OnlyTheRequestedBytesReachTheFile) {
  // LeavePartial records the first 40,000 bytes as done, so the first request has to ask for
  // exactly the other 60,000.
  const std::string rest = "bytes=40000-99999";
  const struct {
    const char* name;
    Fault fault;
    // These are the expected Range headers in order, one for each request. A cut after 1,000 bytes
    // moves the next start to 41000, and half of the 60,000 moves it to 70000. Corrupt bytes show
    // up only in the digest of the whole file, so that case starts again at 0. An ignored range
    // costs no second request, because the bytes before 40000 can be skipped.
    std::vector<std::string> ranges;
  } kCases[] = {
      {"error page", {.status = 503, .body = "busy"}, {rest, rest}},
      {"long error page", {.status = 404, .body = std::string(500'000, 'x')}, {rest, rest}},
      {"captive portal", {.status = 200, .body = "<html>Log in</html>"}, {rest, rest}},
      {"206 without a range", {.status = 206, .body = std::string(60'000, 'x')}, {rest, rest}},
      {"redirection", {.status = 302, .body = "moved", .location = "/a"}, {rest, rest}},
      {"no answer", {.drop = true}, {rest, rest}},
      {"cut", {.cutAfter = 1000}, {rest, "bytes=41000-99999"}},
      {"ignored range", {.range = RangeFault::kIgnore}, {rest}},
      {"ignored range of unknown length", {.range = RangeFault::kIgnore, .chunked = true}, {rest}},
      {"range as 200", {.range = RangeFault::kAs200}, {rest}},
      {"wrong range", {.range = RangeFault::kWrong}, {rest, rest}},
      {"half the range", {.range = RangeFault::kFirstHalf}, {rest, "bytes=70000-99999"}},
      {"corrupt", {.corrupt = true}, {rest, "bytes=0-99999"}},
  };
  // The case is copied, not referenced, because its fault is changed below.
  for (auto [name, fault, ranges] : kCases) {
    SCOPED_TRACE(name);
    Restart();
    LeavePartial("a", content_, 40'000);
    // The fault hits the first request only, so a second one gets a proper answer.
    fault.times = 1;
    publisher_.AddFault(fault);
    Add("a", content_);
    downloader_.SetTotalBytes(content_.size());
    EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
    EXPECT_TRUE(Holds("a", content_));
    EXPECT_EQ(Ranges(), ranges);
    // The 40,000 bytes from the earlier run count as done, and bytes that had to be fetched again
    // do not count twice: the corrupt case transfers 160,000 but still ends at 100,000.
    EXPECT_THAT(host_.bytes.back(), Pair(100'000, 100'000));
  }
}

TEST_F(DownloadFaultTest, BytesBeyondTheChunkAreLeftAlone) {
  for (const RangeFault range : {RangeFault::kOverlong, RangeFault::kIgnore}) {
    Restart();
    // The server's copy differs after the hole, where ours is finished.
    publisher_.SetFile("a", content_.substr(0, 2000) + std::string(98'000, 'x'));
    // The local file is complete except for zeros at 1000 to 1999, and the resume record below
    // names just that hole. Since the server has x from 2000 on, one byte written past the hole
    // would make Holds fail.
    WriteFile(Local("a"), std::string(content_).replace(1000, 1000, 1000, '\0'));
    WriteResumeFile(Local("a"), Md5Hex(content_), {{0, 1000, 1999}});
    publisher_.AddFault({.range = range});
    Add("a", content_);
    EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
    EXPECT_TRUE(Holds("a", content_));
    EXPECT_THAT(Ranges(), ElementsAre("bytes=1000-1999"));
  }
}

TEST_F(DownloadFaultTest, LastingFaultIsReportedAfterThreeAttemptsOnEachServer) {
  const std::string md5 = Md5Hex(content_);
  // Halving goes on across both servers. The six attempts reach 50000, 75000, 87500, 93750, 96875
  // and 98438, which gives the final "incomplete:98438-99999", while the trace opens with the
  // first attempt's gap at 50000.
  const struct {
    Fault fault;
    std::string md5;
    int code;
    std::string error;
    std::string trace;
  } kCases[] = {
      {{.status = 404, .body = "gone"}, md5, -3, "0,404", "a:0,404\n"},
      {{.status = 404, .body = std::string(500'000, 'x')}, "", -3, "0,404", "a:0,404\n"},
      {{.range = RangeFault::kWrong}, md5, -3, "33,206,", "a:33,206,"},
      {{.cutAfter = 10}, md5, -3, "18,206,transfer closed", "a:18,206,"},
      {{.range = RangeFault::kFirstHalf}, md5, -1, "incomplete:98438-99999", "a:50000<=99999\n"},
      {{.range = RangeFault::kFirstHalf}, "", -1, "incomplete:98438-99999", "a:50000<=99999\n"},
      {{.corrupt = true}, md5, -4, "check md5 error", "a:" + md5 + "!="},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.error);
    Restart();
    // Restart leaves the disk as it is, so the remains of the previous case would otherwise be
    // resumed here.
    RemovePartialDownload(Local("a"));
    // This has to follow Restart, which goes back to a single server. The fault names no path and
    // so hits the mirror as well, for three requests on each server.
    UseServers({publisher_.Url(), publisher_.Url("mirror")});
    publisher_.SetFile("mirror/a", content_);
    publisher_.AddFault(each.fault);
    Add("a", "a", each.md5, content_.size());
    EXPECT_THAT(Results(), ElementsAre(FieldsAre(each.code, "a", StartsWith(each.error))));
    EXPECT_THAT(publisher_.Requests(), SizeIs(6));
    EXPECT_THAT(publisher_.Requests("/mirror/a"), SizeIs(3));
    EXPECT_THAT(Trace(), StartsWith(each.trace));
    // What is left must not look like a finished download.
    EXPECT_EQ(PathExists(Local("a.cfg")), !each.md5.empty() && PathExists(Local("a")));

    publisher_.ClearFaults();
    Add("a", "a", each.md5, content_.size());
    // The failure is still the first entry in the results, so the retry is the second.
    EXPECT_EQ(Results(2).back().code, 0);
    EXPECT_TRUE(Holds("a", content_));
  }
}

TEST_F(DownloadFaultTest, FailsOverFromADeadServerAndFromOneWithOtherContent) {
  // The stale copy has the right length, so only the digest can tell it from the wanted file.
  publisher_.SetFile("stale/a", RandomBytes(content_.size(), 2));
  UseServers({DeadServerUrl(), publisher_.Url("stale/"), publisher_.Url()});
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
  EXPECT_TRUE(Holds("a", content_));
}

TEST_F(DownloadFaultTest, TimeOutCostsAnAttemptOnlyWithoutProgress) {
  Restart({.file = {.connect = 10s, .total = 750ms}});
  // Four stalls are one more than the three attempts a server gets. The file still arrives,
  // because each stalled request first brought 1,000 new bytes.
  publisher_.AddFault({.times = 4, .stallAfter = 1000});
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
  EXPECT_TRUE(Holds("a", content_));

  // Bytes that are skipped on the way to the chunk are no progress, or this would never end.
  Restart({.file = {.connect = 10s, .total = 100ms}});
  LeavePartial("a", content_, 40'000);
  // The server starts at 0 and stalls after 1,000 bytes, all of them before the 40,000 already on
  // the disk. Nothing is gained, so the attempts run out.
  publisher_.AddFault({.range = RangeFault::kIgnore, .stallAfter = 1000});
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FieldsAre(-3, "a", StartsWith("28,"))));
}

TEST_F(DownloadFaultTest, LockedFileIsReported) {
  WriteFile(Local("a"), "old");
  // The handle must stay open until the result is in, since it is what keeps the engine from
  // opening the file.
  const base::ScopedHandle lock = OpenForReading(Local("a"), kShareNothing);
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FileResult{-2, "a", "open:(" + Local("a") + ") failed,errno:32"}));
}

// Wine maps the drive Z: to the root of its host, where this device behaves like a full disk.
TEST_F(DownloadFaultTest, BytesWhoseWriteFailedAreNotDone) {
  const std::string full_disk = "Z:\\dev\\full";
  if (!OpenForReading(full_disk)) GTEST_SKIP() << "there is no " << full_disk;
  const auto on_done = [&](int, int code, const auto& path, const auto& error) {
    results_.push_back({code, path, error});
  };
  // Add would place the file in the scratch folder, so the engine is called directly with the
  // device as its local path.
  downloader_.AddFile("a", full_disk, "", content_.size(), on_done, nullptr, kUser);
  EXPECT_THAT(Results(), ElementsAre(FieldsAre(testing::AnyOf(-1, -3), "a", testing::_)));
  downloader_.SetTotalBytes(content_.size());
  // The bytes were received but not stored, so none of them may count as done.
  EXPECT_THAT(host_.bytes.back(), Pair(100'000, 0));
  EXPECT_THAT(Trace(), testing::ContainsRegex("^recv \\w+ failed:a:\\d+:begin:0:end:99999:errno:\\d+"));
}

TEST_F(DownloadFaultTest, DamageToAPartialFileIsFound) {
  LeavePartial("a", content_, 40'000);
  // The length still agrees with the resume record, so the damage shows only in the digest.
  WriteFile(Local("a"), std::string(40'000, 'x'));
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FileResult{0, "a"}));
  EXPECT_TRUE(Holds("a", content_));

  // Between two attempts of one run, when the first bytes have long been hashed.
  Restart();
  publisher_.AddFault({.match = "b", .times = 1, .cutAfter = 1000});
  publisher_.AddFault({.match = "other", .stallAfter = 0});
  Offer("b", content_);
  for (int i = 0; i < 9; ++i) Offer((i < 4 ? "x" : "other") + std::to_string(i), "filler");
  // Files run in waves of five: b and the four x files first, the others next. A request for one
  // of the others therefore means that b's cut attempt is over, and their stall leaves time to
  // damage b before its retry.
  ASSERT_TRUE(PumpUntil([&] { return !publisher_.Requests("other").empty(); }));
  WriteFile(Local("b"), std::string(1000, 'x'));
  publisher_.ClearFaults();
  EXPECT_THAT(Results(10), Each(testing::Field(&FileResult::code, 0)));
  EXPECT_TRUE(Holds("b", content_));
}

TEST_F(DownloadFaultTest, CertificateMustBeTrustedAndNameTheServer) {
  const struct {
    const char* ip;
    bool trusted;
    bool accepted;
  } kCases[] = {{"127.0.0.1", false, false}, {"127.0.0.2", true, false}, {"127.0.0.1", true, true}};
  for (const auto& [ip, trusted, accepted] : kCases) {
    SCOPED_TRACE(testing::Message() << ip << " trusted: " << trusted);
    Publisher secure({.tls = true, .certificateIp = ip});
    secure.SetFile("a", content_);
    // The left side is true for an untrusted case, so the certificate is installed only where the
    // case asks for it.
    ASSERT_TRUE(!trusted || secure.TrustCertificate());
    Restart();
    UseServers({secure.Url()});
    Add("a", content_);
    EXPECT_THAT(Results(), ElementsAre(FieldsAre(accepted ? 0 : -3, "a", StartsWith(accepted ? "" : "60,0,"))));

    // Neither outcome gives 1, so a callback that does not run is noticed.
    int code = 1;
    downloader_.Get(
        secure.PublicIpUrl(), "", [&](int, int result, auto...) { code = result; }, kUser);
    EXPECT_EQ(code, accepted ? 0 : -2);
    downloader_.PostJson("{}", secure.TrackUrl());
    // An accepted server sees the file, the Get and the post. A refused one sees no request at
    // all, because the connection fails before one is sent.
    EXPECT_THAT(secure.Requests(), SizeIs(accepted ? 3 : 0));
  }
  EXPECT_TRUE(Holds("a", content_));
}

TEST_F(DownloadFaultTest, RootThatWindowsGainsWhileTheEngineRunsIsUsed) {
  Publisher secure({.tls = true});
  secure.SetFile("a", content_);
  UseServers({secure.Url()});
  Add("a", content_);
  EXPECT_EQ(Results().back().code, -3);

  ASSERT_TRUE(secure.TrustCertificate());
  // There is no Restart in between, so the same running engine has to notice the new root.
  Add("a", content_);
  EXPECT_EQ(Results(2).back().code, 0);
}

TEST_F(DownloadFaultTest, SecureServerCannotRedirectToAPlainOne) {
  Publisher secure({.tls = true});
  ASSERT_TRUE(secure.TrustCertificate());
  // The plain server does hold this file, so following the redirection would succeed and show up
  // in its requests.
  secure.AddFault({.status = 302, .location = publisher_.Url("a")});
  UseServers({secure.Url()});
  Add("a", content_);
  EXPECT_THAT(Results(), ElementsAre(FieldsAre(-3, "a", HasSubstr(",302,"))));
  EXPECT_THAT(publisher_.Requests(), SizeIs(0));
}

}  // namespace
}  // namespace test
