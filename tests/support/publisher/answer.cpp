// Answering one request, properly or with a fault.
#include "support/publisher/answer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "base/string_util.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOk = 200;
constexpr int kPartialContent = 206;
constexpr int kNotFound = 404;
constexpr int kRangeNotSatisfiable = 416;

constexpr int64_t kPieceSize = 256 << 10;
constexpr int64_t kThrottledPiecesPerSecond = 20;
constexpr std::chrono::milliseconds kHoldCheckPeriod{2};

struct Answer {
  int status;
  std::string_view body;
  std::string headers{};
};

Answer AnswerRange(std::string_view content, const std::string& range, RangeFault fault) {
  const int64_t size = std::ssize(content);
  long long first = 0;
  long long last = size - 1;
  if (fault == RangeFault::kIgnore || std::sscanf(range.c_str(), "bytes=%lld-%lld", &first, &last) < 1) {
    return {kOk, content};
  }
  if (first < 0 || first >= size || last < first) return {kRangeNotSatisfiable, ""};

  last = fault == RangeFault::kOverlong ? size - 1 : std::min(last, size - 1);
  if (fault == RangeFault::kFirstHalf) last = first + (last - first) / 2;
  if (fault == RangeFault::kWrong) first += first > 0 ? -1 : 1;
  const std::string_view body = content.substr(first, last - first + 1);
  if (fault == RangeFault::kAs200) return {kOk, body};
  return {kPartialContent, body, base::StringPrintf("Content-Range: bytes %lld-%lld/%lld\r\n", first, last, size)};
}

Answer ChooseAnswer(const Request& request, const std::string* content, const Fault& fault) {
  if (fault.status)
    return {fault.status, fault.body, fault.location.empty() ? "" : "Location: " + fault.location + "\r\n"};
  if (!content) return {kNotFound, "<html><body>There is no such file.</body></html>"};
  return AnswerRange(*content, request.Header("range"), fault.range);
}

// Keeps the connection waiting until `time`, or until the fault ends. False when the server is stopping.
bool HoldConnection(const Connection& connection, Clock::time_point time, const std::function<bool()>& fault_holds) {
  while (Clock::now() < time && fault_holds() && !connection.stop().stop_requested()) {
    std::this_thread::sleep_for(kHoldCheckPeriod);
  }
  return !connection.stop().stop_requested();
}

class BodySender {
 public:
  BodySender(Connection& connection, const Fault& fault, const std::function<bool()>& fault_holds)
      : connection_(connection), fault_(fault), faultHolds_(fault_holds) {}

  bool Send(std::string_view body, Clock::time_point pace_start) {
    const Clock::time_point start = std::max(Clock::now(), pace_start);
    for (int64_t sent = 0; sent < std::ssize(body);) {
      if (sent == fault_.cutAfter) return false;
      if (sent == fault_.stallAfter && !HoldUntil(Clock::time_point::max())) return false;
      if (fault_.bytesPerSecond && !HoldUntil(start + Due(sent))) return false;
      const std::string_view piece = body.substr(sent, PieceSize(sent));
      const char inverted = ~piece[0];
      if (!SendPiece(sent == 0 && fault_.corrupt ? std::string_view(&inverted, 1) : piece)) return false;
      sent += piece.size();
    }
    return !fault_.chunked || SendPiece("");
  }

 private:
  // Pieces end wherever something is to happen.
  int64_t PieceSize(int64_t sent) const {
    if (sent == 0 && fault_.corrupt) return 1;
    int64_t size = kPieceSize;
    if (fault_.bytesPerSecond && faultHolds_()) {
      size = fault_.bursts ? std::min(size, fault_.bytesPerSecond - sent % fault_.bytesPerSecond)
                           : std::clamp<int64_t>(fault_.bytesPerSecond / kThrottledPiecesPerSecond, 1, size);
    }
    for (const std::optional<int64_t>& mark : {fault_.cutAfter, fault_.stallAfter}) {
      if (mark > sent) size = std::min(size, *mark - sent);
    }
    return size;
  }

  // When the piece at `sent` may go, after the start: in bursts, once the bursts before it have had their time.
  Clock::duration Due(int64_t sent) const {
    if (fault_.bursts) return sent / fault_.bytesPerSecond * Clock::duration(fault_.burstPeriod);
    return std::chrono::milliseconds(sent * 1000 / fault_.bytesPerSecond);
  }

  bool SendPiece(std::string_view piece) {
    if (!fault_.chunked) return connection_.Write(piece);
    return connection_.Write(base::StringPrintf("%zx\r\n", piece.size()).append(piece) + "\r\n");
  }

  bool HoldUntil(Clock::time_point time) const { return HoldConnection(connection_, time, faultHolds_); }

  Connection& connection_;
  const Fault& fault_;
  const std::function<bool()>& faultHolds_;
};

}  // namespace

bool SendAnswer(Connection& connection, const Request& request, const std::string* content, const Fault& fault,
                const std::function<bool()>& fault_holds, Clock::time_point begin, Clock::time_point pace_start) {
  if (!HoldConnection(connection, begin, fault_holds) || fault.drop) return false;
  if (fault.silent) {
    HoldConnection(connection, Clock::time_point::max(), fault_holds);
    return false;
  }
  const Answer answer = ChooseAnswer(request, content, fault);
  const std::string framing =
      fault.chunked ? "Transfer-Encoding: chunked" : "Content-Length: " + std::to_string(answer.body.size());
  const std::string head =
      base::StringPrintf("HTTP/1.1 %d \r\n%s%s\r\n\r\n", answer.status, answer.headers.c_str(), framing.c_str());
  return connection.Write(head) && BodySender(connection, fault, fault_holds).Send(answer.body, pace_start);
}

}  // namespace test
