// Synchronous requests and reports.
#include <chrono>
#include <optional>
#include <thread>
#include <tuple>

#include "download_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::SizeIs;

// GetMemory hands its local variable to the callback from Keep and returns it right after the
// call, so the downloader has to run the callback before it returns. An empty optional means that
// no callback came.
class RequestTest : public DownloadFixture {
 protected:
  // Code, address, body and error text.
  using Response = std::tuple<int, std::string, std::string, std::string>;

  ResponseCallback Keep(std::optional<Response>& response) {
    return [&](int user, int code, const std::string& url, const char* data, int length, const std::string& error) {
      EXPECT_EQ(user, kUser);
      // This reads data[length] even for an empty body, so a failed request too must give a
      // pointer to a terminated buffer.
      EXPECT_EQ(data[length], '\0');
      response = {code, url, std::string(data, length), error};
    };
  }

  std::optional<Response> GetMemory(const std::string& path, const std::string& body = "") {
    std::optional<Response> response;
    downloader_.GetMemory(path, body, Keep(response), kUser);
    return response;
  }
};

TEST_F(RequestTest, GetMemoryReturnsWhateverAServerAnswersWith200) {
  // The count of 8 takes in the zero byte and the four letters after it; without it the string
  // would end after "not".
  const std::string binary("not\0JSON", 8);
  publisher_.SetFile("map.txt", "{}");
  publisher_.SetFile("binary", binary);
  UseServers({DeadServerUrl(), publisher_.Url()});

  // The callback gets path and body joined by a slash, as the caller wrote them, while the request
  // that goes out is percent-encoded: the space becomes %20 and 名 its three UTF-8 bytes.
  EXPECT_THAT(GetMemory("map.txt?key=a b&名"), Optional(FieldsAre(0, "map.txt?key=a b&名/", "{}", "")));
  // A body makes the request a POST. This answer is not JSON: the code is still 0 and all 8 bytes
  // arrive, but the error text is filled.
  EXPECT_THAT(GetMemory("binary", "posted"), Optional(FieldsAre(0, "binary/posted", binary, Not(IsEmpty()))));
  const std::vector<Request> requests = publisher_.Requests();
  ASSERT_THAT(requests, SizeIs(2));
  EXPECT_EQ(requests[0].method + requests[0].target, "GET/map.txt?key=a%20b&%E5%90%8D");
  EXPECT_EQ(requests[0].Header("user-agent"), "libcurl-agent/1.0");
  EXPECT_EQ(requests[1].method + requests[1].body, "POSTposted");
}

TEST_F(RequestTest, GetMemoryReportsTheLastFailure) {
  UseServers({publisher_.Url(), publisher_.Url("mirror")});
  // The fault names no path, so it hits both servers: three attempts at each make the six requests
  // counted below.
  publisher_.AddFault({.status = 500});
  EXPECT_THAT(GetMemory("version_map.txt"), Optional(FieldsAre(-2, "version_map.txt/", "", "500")));
  EXPECT_THAT(publisher_.Requests(), SizeIs(6));

  Restart({.request = {.connect = 10s, .total = 50ms}});
  publisher_.AddFault({.stallAfter = 0});
  EXPECT_THAT(GetMemory("ip"), Optional(FieldsAre(-2, "ip/", "", "Timeout was reached")));

  // The file exists, so a downloader that took file addresses would answer 0 with "{}".
  WriteFile(folder_.Path("secret"), "{}");
  UseServers({"file:///" + folder_.Path()});
  EXPECT_THAT(GetMemory("secret"), Optional(FieldsAre(-2, "secret/", "", Not(IsEmpty()))));

  // With no server to ask, the code is -1, apart from the -2 of requests that were tried and
  // failed.
  UseServers({});
  EXPECT_THAT(GetMemory("a"), Optional(FieldsAre(-1, "a/", "", "DownloadMemory URL is empty")));
}

// A 404 is retried like any failure, but once a server has said it, a mirror that never answers costs one time-out.
TEST_F(RequestTest, GetMemoryAsksASilentServerOnceAfterA404) {
  Restart({.request = {.connect = 10s, .total = 1s}});
  publisher_.AddFault({.match = "/silent/", .silent = true});
  // The order matters: the 404 has to be known before the silent server is asked. The error text
  // is that of the last server, not the 404.
  UseServers({publisher_.Url("lagging"), publisher_.Url("silent")});
  EXPECT_THAT(GetMemory("patch_list.txt"), Optional(FieldsAre(-2, "patch_list.txt/", "", "Timeout was reached")));
  EXPECT_THAT(publisher_.Requests("/lagging/"), SizeIs(3));
  EXPECT_THAT(publisher_.Requests("/silent/"), SizeIs(1));

  // Without a 404 before it, the silent server may only be slow, and it gets every attempt.
  publisher_.ClearRequests();
  UseServers({publisher_.Url("silent")});
  EXPECT_THAT(GetMemory("patch_list.txt"), Optional(FieldsAre(-2, "patch_list.txt/", "", "Timeout was reached")));
  EXPECT_THAT(publisher_.Requests("/silent/"), SizeIs(3));
}

TEST_F(RequestTest, ProbeTellsPresentFromAbsentFromUnknown) {
  publisher_.SetFile("there", RandomBytes(100'000));
  const struct {
    const char* path;
    Fault fault;
    int code;
    bool exists;
    // Attempts needed. A 404 settles the question at once, as success does; two answers of 503
    // cost two more attempts, and a lasting 403 uses up all three and leaves the answer unknown,
    // with code -2.
    size_t requests;
  } kCases[] = {
      {"there", {}, 0, true, 1},
      {"there", {.range = RangeFault::kIgnore, .stallAfter = 10}, 0, true, 1},
      {"there", {.times = 2, .status = 503}, 0, true, 3},
      {"absent", {}, 0, false, 1},
      {"there", {.status = 403}, -2, false, 3},
  };
  for (const auto& each : kCases) {
    Restart();
    publisher_.AddFault(each.fault);
    testing::MockFunction<void(int, int, const std::string&, bool, const std::string&)> callback;
    // The mock expects exactly one call and checks this when it goes out of scope at the end of
    // the turn. For the 403 the text is libcurl's "No error", since the transfer itself worked and
    // only the status was bad.
    EXPECT_CALL(callback,
                Call(kUser, each.code, each.path + std::string("/"), each.exists, each.code ? "No error" : ""));
    EXPECT_TRUE(downloader_.Probe(each.path, "", callback.AsStdFunction(), kUser));
    // Comparing the whole list checks the number of attempts and that each asked for the first
    // byte alone. In the second case the server ignores the range and stalls after 10 bytes, so
    // the probe must answer without the rest.
    EXPECT_EQ(Ranges(), std::vector<std::string>(each.requests, "bytes=0-0"));
  }

  UseServers({});
  // Without servers Probe returns false and its callback must not run, unlike GetMemory, which
  // reports -1 through the callback.
  EXPECT_FALSE(downloader_.Probe(
      "there", "", [](auto...) { ADD_FAILURE(); }, kUser));
}

// A mirror that lags behind answers 404 for what the next server has, so a 404 moves on to the next server. A server
// that gives no answer adds nothing, and once another has said 404 it is asked only once.
TEST_F(RequestTest, ProbeFindsAPathOnAnyServerAndCallsItAbsentWhenOneSaysSo) {
  constexpr auto kSilenceLimit = 1s;
  publisher_.SetFile("real/there", "x");
  const struct {
    // Folders of the publisher, with "broken/" answering 403 and "silent/" never answering; "dead" refuses connections.
    std::vector<std::string> servers;
    int code;
    bool exists;
    // Paths in the order in which the publisher saw them. "broken/" is tried three times when it
    // comes before "lagging/", but once when the 404 came first.
    std::vector<std::string> asked;
    const char* error = "";
  } kCases[] = {
      {{"lagging/", "real/"}, 0, true, {"/lagging/there", "/real/there"}},
      {{"real/", "lagging/"}, 0, true, {"/real/there"}},
      {{"real/", "dead"}, 0, true, {"/real/there"}},
      {{"lagging/", "empty/"}, 0, false, {"/lagging/there", "/empty/there"}},
      {{"lagging/", "dead"}, 0, false, {"/lagging/there"}},
      {{"dead", "lagging/"}, 0, false, {"/lagging/there"}},
      {{"dead", "dead"}, -2, false, {}, "Couldn't connect to server"},
      {{"broken/", "lagging/"}, 0, false, {"/broken/there", "/broken/there", "/broken/there", "/lagging/there"}},
      {{"lagging/", "broken/"}, 0, false, {"/lagging/there", "/broken/there"}},
      {{"lagging/", "broken/", "real/"}, 0, true, {"/lagging/there", "/broken/there", "/real/there"}},
      {{"broken/", "dead"},
       -2,
       false,
       {"/broken/there", "/broken/there", "/broken/there"},
       "Couldn't connect to server"},
      {{"lagging/", "silent/"}, 0, false, {"/lagging/there", "/silent/there"}},
  };
  for (const auto& each : kCases) {
    const bool silent = std::ranges::count(each.servers, "silent/") > 0;
    Restart({.request = {.connect = 10s, .total = silent ? kSilenceLimit : DownloadTimeouts().request.total}});
    publisher_.AddFault({.match = "/broken/", .status = 403});
    publisher_.AddFault({.match = "/silent/", .silent = true});
    std::vector<std::string> servers;
    for (const std::string& name : each.servers)
      servers.push_back(name == "dead" ? DeadServerUrl() : publisher_.Url(name));
    UseServers(servers);
    testing::MockFunction<void(int, int, const std::string&, bool, const std::string&)> callback;
    EXPECT_CALL(callback, Call(kUser, each.code, "there/", each.exists, each.error));
    EXPECT_TRUE(downloader_.Probe("there", "", callback.AsStdFunction(), kUser));
    std::vector<std::string> asked;
    for (const Request& request : publisher_.Requests()) asked.push_back(request.path);
    EXPECT_EQ(asked, each.asked) << testing::PrintToString(each.servers);
  }
}

TEST_F(RequestTest, GetMakesOneAttempt) {
  const std::string url = publisher_.PublicIpUrl();
  std::optional<Response> response;
  publisher_.AddFault({.times = 1, .status = 502});
  // The fault lasts for one request, so a retry within this call would have succeeded and hidden
  // the 502.
  downloader_.Get(url, "", Keep(response), kUser);
  EXPECT_THAT(response, Optional(FieldsAre(-2, url + "/", "", "502")));
  downloader_.Get(url, "", Keep(response), kUser);
  EXPECT_THAT(response, Optional(FieldsAre(0, url + "/", "203.0.113.7\n", "")));
}

TEST_F(RequestTest, StopEndsARequestToASilentServerWithoutCallback) {
  // With limits of an hour, only Stop can end the request in time.
  Restart({.request = {.connect = 1h, .total = 1h}});
  publisher_.AddFault({.stallAfter = 0});
  // Waiting for the request to arrive makes Stop hit one that is in flight. The thread is joined
  // at the end of the test body, before the fixture goes.
  const std::jthread ui([&] {
    EXPECT_TRUE(publisher_.WaitForRequests("ip"));
    downloader_.Stop();
  });
  EXPECT_EQ(GetMemory("ip"), std::nullopt);
  EXPECT_THAT(publisher_.Requests(), SizeIs(1));
}

TEST_F(RequestTest, LocalOverridesWinOverBuiltInAndAnnouncedServers) {
  EXPECT_THAT(downloader_.GetTrackUrl(), testing::HasSubstr("/track/json_track?token="));
  // Both folders hold a file of the same name, so the body tells which was asked: "2" for dlcUrls
  // at first, "1" for gateUrls after UseDirectoryServers.
  host_.overrides = {.gateUrls = {publisher_.Url("gate")}, .dlcUrls = {publisher_.Url("dlc")}, .trackUrl = "track"};
  publisher_.SetFile("gate/a", "1");
  publisher_.SetFile("dlc/a", "2");
  Restart();
  EXPECT_EQ(std::get<2>(*GetMemory("a")), "2");
  downloader_.UseDirectoryServers();
  EXPECT_EQ(std::get<2>(*GetMemory("a")), "1");
  EXPECT_EQ(downloader_.GetTrackUrl(), "track");
}

TEST_F(RequestTest, ReportIsAPostExceptToTheAttributionAddress) {
  host_.overrides.attributionUrl = publisher_.AttributionUrl();
  Restart();
  // With true the report leaves at once; with false it would wait in the queue for SendOneQueued.
  downloader_.Report("cpu_type=Fast (R) CPU", downloader_.GetAttributionUrl(), true);
  downloader_.Report(R"({"a":"b c"})", publisher_.TrackUrl(), true);

  EXPECT_THAT(publisher_.Attributions(), ElementsAre("cpu_type=Fast (R) CPU"));
  EXPECT_THAT(publisher_.Events(), ElementsAre(R"({"a":"b c"})"));
  const std::vector<Request> requests = publisher_.Requests();
  EXPECT_EQ(requests.at(0).method, "GET");
  EXPECT_EQ(requests.at(1).method, "POST");
  EXPECT_EQ(requests.at(1).Header("content-type"), "application/json; charset=UTF-8");
}

TEST_F(RequestTest, QueuedReportsLeaveOneByOneUntilShutdown) {
  for (const char* body : {"1", "2", "3"}) downloader_.Report(body, publisher_.TrackUrl() + "b", false);
  // Queued last, yet first to leave: it goes ahead of the reports to "b", which keep their own
  // order. Three sends deliver 0, 1 and 2, and leave 3 in the queue.
  downloader_.Report("0", publisher_.TrackUrl() + "a", false);
  EXPECT_THAT(publisher_.Events(), IsEmpty());
  for (int i = 0; i < 3; ++i) downloader_.SendOneQueued();
  EXPECT_THAT(publisher_.Events(), ElementsAre("0", "1", "2"));

  // The report "3" is still queued here, and the restart must drop it.
  Restart();
  downloader_.SendOneQueued();
  EXPECT_THAT(publisher_.Events(), IsEmpty());
}

}  // namespace
}  // namespace test
