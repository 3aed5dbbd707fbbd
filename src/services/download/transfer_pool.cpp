// The transfers that run side by side, and the waiting for their sockets.
#include "services/download/transfer_pool.h"

#include <algorithm>
#include <utility>

#include "base/string_util.h"
#include "services/download/download_trace.h"

namespace {

constexpr long kWaitMicroseconds = 500;
// Room for every line on a server and on the one it redirects to. libcurl's default shrinks with the number of
// transfers, so that a connection would be lost at the end of every wave.
constexpr long kMaxConnections = 2 * TransferPool::kLineCount;

}  // namespace

TransferPool::TransferPool(const Timeouts& timeouts, const std::atomic<bool>& running, const DownloadNow& now,
                           const Listener& listener)
    : onEnded_(listener.onEnded), multi_(curl_multi_init()) {
  curl_multi_setopt(multi_.get(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
  curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kMaxConnections);
  for (size_t i = 0; i < kLineCount; ++i) {
    lines_.emplace_back(
        multi_.get(), timeouts, running, [on_written = listener.onWritten, i](int64_t bytes) { on_written(i, bytes); },
        limiter_, now);
  }
}

size_t TransferPool::running_count() const { return std::ranges::count_if(lines_, &Line::IsRunning); }

TransferPool::~TransferPool() { EndWave(); }

void TransferPool::Start(ChunkTransfer::Target target) {
  Line& line = lines_[used_];
  line.transfer.Start(std::move(target));
  line.outcome.reset();
  line.speed.reset();
  ++used_;
}

void TransferPool::Abort(size_t line) {
  if (!lines_[line].outcome) Finish(line, CURLE_ABORTED_BY_CALLBACK);
}

void TransferPool::Finish(size_t line, CURLcode result) {
  lines_[line].outcome = lines_[line].transfer.Finish(result);
  onEnded_(line);
}

void TransferPool::EndWave() {
  for (size_t i = 0; i < used_; ++i) Abort(i);
  used_ = 0;
}

void TransferPool::Drive() {
  WakeNextInTurn();
  int count = 0;
  curl_multi_perform(multi_.get(), &count);
  // An average is counted as the line's share of the limit at most. The lines get the same share over time, and the
  // first piece of each passes at once, which would show as a wild figure.
  const double share = static_cast<double>(limiter_.rate()) / std::max<size_t>(running_count(), 1);
  for (Line& line : lines_) {
    line.speed = line.IsRunning() ? line.transfer.Speed() : std::nullopt;
    if (line.speed && limiter_.rate() > 0) line.speed = std::min(*line.speed, share);
  }
  while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
    if (message->msg == CURLMSG_DONE) OnTransferDone(message->easy_handle, message->data.result);
  }
}

bool TransferPool::WaitForData() {
  fd_set readable{}, writable{}, failed{};
  int last_socket = -1;
  if (curl_multi_fdset(multi_.get(), &readable, &writable, &failed, &last_socket) != CURLM_OK) return false;
  if (last_socket < 0) return false;
  timeval timeout{0, kWaitMicroseconds};
  return ::select(last_socket + 1, &readable, &writable, &failed, &timeout) > 0;
}

void TransferPool::WriteBuffers() {
  for (Line& line : lines_) line.transfer.WriteBuffer();
}

bool TransferPool::IsWaveOver() const { return std::ranges::none_of(lines_, &Line::IsRunning); }

void TransferPool::SetSpeedLimit(int64_t limit) {
  limiter_.SetRate(limit);
  for (Line& line : lines_) line.transfer.RestartAverage();
}

void TransferPool::SetPaused(bool paused) {
  for (Line& line : lines_) line.transfer.SetPaused(paused);
}

// Under a limit, the lines that it holds back take turns, one each time that it lets bytes through, so that none of
// them waits until the others have ended: a transfer that receives nothing for long enough times out and counts as
// failed. One line at a time, because libcurl may hand over the bytes of a line that is let go only later, in any
// order.
void TransferPool::WakeNextInTurn() {
  for (size_t i = 0; i < kLineCount; ++i) {
    const size_t line = (nextTurn_ + i) % kLineCount;
    if (!lines_[line].IsRunning() || !lines_[line].transfer.Wake()) continue;
    nextTurn_ = (line + 1) % kLineCount;
    if (limiter_.rate() > 0) return;
  }
}

void TransferPool::OnTransferDone(CURL* easy, CURLcode result) {
  const auto line = std::ranges::find(lines_, easy, [](const Line& each) { return each.transfer.handle(); });
  if (line == lines_.end()) {
    return AppendTrace(base::StringPrintf("handle task but not found:%zu", reinterpret_cast<size_t>(easy)));
  }
  Finish(line - lines_.begin(), result);
}
