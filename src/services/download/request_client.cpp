// Small requests whose answer the caller waits for, and the queue of reports.
#include "services/download/request_client.h"

#include <utility>

#include "services/download/curl_handle.h"
#include "services/download/server_cursor.h"
#include "services/download/url.h"
#include "services/files/json.h"

namespace {

// Many times the largest version map. A server must not be able to fill the memory.
constexpr size_t kMaxAnswerSize = 64 << 20;
constexpr long kKeepAliveIdleSeconds = 120;
constexpr long kKeepAliveIntervalSeconds = 20;

struct Answer {
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  long status = 0;
  std::string body;

  bool Is(long http_status) const { return result == CURLE_OK && status == http_status; }
  int Code() const { return Is(kHttpOk) ? TransferResult::kOk : TransferResult::kFailed; }
  std::string Error() const {
    if (result != CURLE_OK) return curl_easy_strerror(result);
    return status == kHttpOk ? "" : std::to_string(status);
  }
};

class SyncRequest {
 public:
  SyncRequest(const std::string& url, const Timeouts& timeouts, const std::atomic<bool>& running)
      : easy_(curl_easy_init()), url_(url), running_(running) {
    SetRequestTarget(easy_.get(), url, timeouts);
    Set(CURLOPT_WRITEFUNCTION, &OnData);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);
  }

  template <typename Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  // `body` must live until Perform returns.
  void SetPostBody(const std::string& body) {
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Set(CURLOPT_POSTFIELDS, body.c_str());
  }

  // Hangs up at the first byte of the body, which may be a whole file from a server that ignores ranges.
  void IgnoreBody() { ignoreBody_ = true; }

  Answer Perform() {
    if (!running_) return {};
    answer_.result = curl_easy_perform(easy_.get());
    if (ignoreBody_ && answer_.result == CURLE_WRITE_ERROR) answer_.result = CURLE_OK;
    answer_.status = GetHttpStatus(easy_.get());
    return std::move(answer_);
  }

  // Performs a request whose answer matters. A body makes it a POST.
  Answer Fetch(const std::string& body) {
    FollowRedirections(easy_.get(), url_);
    Set(CURLOPT_USERAGENT, "libcurl-agent/1.0");
    Set(CURLOPT_TCP_KEEPALIVE, 1L);
    Set(CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    Set(CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    if (!body.empty()) SetPostBody(body);
    return Perform();
  }

 private:
  static size_t OnData(char* data, size_t size, size_t count, void* context) {
    auto& request = *static_cast<SyncRequest*>(context);
    const size_t length = size * count;
    if (!request.running_ || request.ignoreBody_ || length > kMaxAnswerSize - request.answer_.body.size()) return 0;
    request.answer_.body.append(data, length);
    return length;
  }

  // Runs at least once a second, also while the server is silent.
  static int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<SyncRequest*>(context)->running_ ? 0 : 1;
  }

  ScopedCurlEasy easy_;
  const std::string url_;
  const std::atomic<bool>& running_;
  bool ignoreBody_ = false;
  Answer answer_;
};

// What an attempt tells the loop of retries.
enum class AttemptOutcome { kDone, kRetry, kNextServer };

// Calls `attempt` with the address of `path` on one server after the other, until it is done or no server is left.
template <typename Attempt>
void TryServers(const std::vector<std::string>& servers, const std::string& path, Attempt attempt) {
  ServerCursor cursor;
  for (;;) {
    const AttemptOutcome outcome = attempt(JoinUrl(servers[cursor.serverIndex], path));
    if (outcome == AttemptOutcome::kDone) return;
    const bool more =
        outcome == AttemptOutcome::kNextServer ? cursor.NextServer(servers.size()) : cursor.Advance(servers.size());
    if (!more) return;
  }
}

// What one server told of a path.
enum class PathAnswer { kPresent, kAbsent, kNone };

PathAnswer ReadPathAnswer(const Answer& answer) {
  if (answer.Is(kHttpOk) || answer.Is(kHttpPartialContent)) return PathAnswer::kPresent;
  if (answer.Is(kHttpNotFound) || answer.result == CURLE_REMOTE_FILE_NOT_FOUND) return PathAnswer::kAbsent;
  return PathAnswer::kNone;
}

// A server that gave no answer is asked again, unless another has already said that the path is absent: the request
// has its answer then, and a mirror that is down must not cost three time-outs for the small chance that it has it.
AttemptOutcome AfterNoAnswer(bool absent_elsewhere) {
  return absent_elsewhere ? AttemptOutcome::kNextServer : AttemptOutcome::kRetry;
}

// A server that has the path settles the probe. One that lacks it does not, since a mirror that lags behind lacks
// what the next server has; asking it again would only repeat it.
AttemptOutcome NextProbeAttempt(PathAnswer answer, bool absent_elsewhere) {
  if (answer == PathAnswer::kPresent) return AttemptOutcome::kDone;
  if (answer == PathAnswer::kAbsent) return AttemptOutcome::kNextServer;
  return AfterNoAnswer(absent_elsewhere);
}

// A fetch retries a 404 as it retries any failure, but it too asks a silent server once after a 404: the patch list
// of a release without patches is on no server, and every update asks for it.
AttemptOutcome NextFetchAttempt(const Answer& answer, bool absent_elsewhere) {
  if (answer.Is(kHttpOk)) return AttemptOutcome::kDone;
  return ReadPathAnswer(answer) == PathAnswer::kAbsent ? AttemptOutcome::kRetry : AfterNoAnswer(absent_elsewhere);
}

void Respond(const ResponseCallback& callback, int user, const std::string& url, const Answer& answer,
             const std::string& error) {
  if (callback) callback(user, answer.Code(), url, answer.body.c_str(), static_cast<int>(answer.body.size()), error);
}

}  // namespace

RequestClient::RequestClient(const DownloadTimeouts& timeouts, std::string attribution_url,
                             const std::atomic<bool>& running)
    : timeouts_(timeouts), attributionUrl_(std::move(attribution_url)), running_(running) {}

void RequestClient::GetMemory(const std::vector<std::string>& servers, const std::string& path, const std::string& body,
                              const ResponseCallback& callback, int user) {
  Answer answer;
  bool absent = false;
  TryServers(servers, path, [&](const std::string& url) {
    answer = SyncRequest(url, timeouts_.request, running_).Fetch(body);
    const AttemptOutcome outcome = NextFetchAttempt(answer, absent);
    absent = absent || ReadPathAnswer(answer) == PathAnswer::kAbsent;
    return outcome;
  });
  if (!running_) return;

  std::string error = answer.Error();
  if (answer.Is(kHttpOk)) {
    Json::Value document;
    ParseJson(answer.body, document, error);
  }
  Respond(callback, user, JoinUrl(path, body), answer, error);
}

void RequestClient::Probe(const std::vector<std::string>& servers, const std::string& path, const std::string& body,
                          const ProbeCallback& callback, int user) {
  Answer answer;
  bool exists = false;
  bool absent = false;
  TryServers(servers, path, [&](const std::string& url) {
    SyncRequest request(url, timeouts_.request, running_);
    request.Set(CURLOPT_RANGE, "0-0");
    request.IgnoreBody();
    answer = request.Fetch(body);
    const PathAnswer heard = ReadPathAnswer(answer);
    exists = heard == PathAnswer::kPresent;
    const AttemptOutcome outcome = NextProbeAttempt(heard, absent);
    absent = absent || heard == PathAnswer::kAbsent;
    return outcome;
  });
  if (!running_ || !callback) return;
  // Any server that has the path makes it exist, and any that said it lacks it makes it absent; a server that gave no
  // answer adds nothing. Only when no server answered does the last failure leave the question open.
  const bool answered = exists || absent;
  callback(user, answered ? TransferResult::kOk : TransferResult::kFailed, JoinUrl(path, body), exists,
           answered ? "" : curl_easy_strerror(answer.result));
}

void RequestClient::Get(const std::string& url, const std::string& body, const ResponseCallback& callback, int user) {
  const Answer answer = SyncRequest(url, timeouts_.get, running_).Fetch(body);
  if (running_) Respond(callback, user, JoinUrl(url, body), answer, answer.Error());
}

void RequestClient::PostJson(const std::string& body, const std::string& url) {
  const bool is_query = url == attributionUrl_;
  const ScopedCurlList headers(curl_slist_append(nullptr, "Content-Type:application/json; charset=UTF-8"));
  SyncRequest request(is_query ? url + "?" + body : url, timeouts_.report, running_);
  request.Set(CURLOPT_HTTPHEADER, headers.get());
  if (!is_query) request.SetPostBody(body);
  request.IgnoreBody();
  request.Perform();
}

void RequestClient::QueueReport(const std::string& body, const std::string& url) { reportQueue_[url].push_back(body); }

void RequestClient::SendOneQueued() {
  if (reportQueue_.empty()) return;
  auto& [url, bodies] = *reportQueue_.begin();
  PostJson(bodies.front(), url);
  bodies.pop_front();
  if (bodies.empty()) reportQueue_.erase(reportQueue_.begin());
}
