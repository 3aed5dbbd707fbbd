// One of the engine's few lines: it carries one attempt at one chunk after another.
#include "services/download/chunk_transfer.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/string_util.h"
#include "services/download/download_trace.h"
#include "services/download/range_answer.h"

namespace {

constexpr long kReceiveBufferSize = 500'000;
// libcurl hands data over 16 KiB at a time, which is too little for a write.
constexpr size_t kWriteBufferSize = 1 << 20;
// A short error page is read to its end, which keeps the connection usable.
constexpr size_t kMaxUnwantedBytes = 64 << 10;

RangeAnswer GetRangeAnswer(CURL* easy) {
  RangeAnswer answer{.status = GetHttpStatus(easy)};
  constexpr int kLastRequest = -1;
  curl_header* header = nullptr;
  if (curl_easy_header(easy, "Content-Range", 0, CURLH_HEADER, kLastRequest, &header) == CURLHE_OK) {
    answer.contentRange = header->value;
  }
  curl_off_t length = -1;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length >= 0) answer.contentLength = length;
  return answer;
}

}  // namespace

std::string ChunkTransfer::Outcome::Describe() const {
  return base::StringPrintf("%d,%ld", result, status) + (error.empty() ? "" : "," + error);
}

ChunkTransfer::ChunkTransfer(CURLM* multi, const Timeouts& timeouts, const std::atomic<bool>& running,
                             std::function<void(int64_t)> on_written, RateLimiter& limiter, DownloadNow now)
    : multi_(multi),
      timeouts_(timeouts),
      running_(running),
      onWritten_(std::move(on_written)),
      limiter_(limiter),
      now_(std::move(now)) {}

void ChunkTransfer::Start(Target target) {
  target_ = std::move(target);
  firstByte_ = chunk().begin;
  body_ = Body::kNotStarted;
  paused_ = wasPaused_ = heldBack_ = false;
  errorBuffer_[0] = '\0';
  buffer_.reserve(kWriteBufferSize + CURL_MAX_WRITE_SIZE);
  RestartAverage();

  // Connections belong to the multi handle, so a new easy handle costs next to nothing. A used one could still be
  // paused, or hold data of its last transfer.
  easy_.reset(curl_easy_init());
  CURL* const easy = easy_.get();
  if (!easy) throw std::bad_alloc();
  SetRequestTarget(easy, target_.url, timeouts_);
  FollowRedirections(easy, target_.url);
  curl_easy_setopt(easy, CURLOPT_RANGE, base::StringPrintf("%d-%d", chunk().begin, chunk().end).c_str());
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnFileData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  // Waiting to share a connection only pays where the library can multiplex.
  if (curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_2_0}) == CURLE_OK) {
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
  }
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) throw std::bad_alloc();
}

ChunkTransfer::Outcome ChunkTransfer::Finish(CURLcode result) {
  WriteBuffer();
  target_.file->SaveProgress();

  Outcome outcome{result, GetHttpStatus(easy_.get()), errorBuffer_};
  outcome.interrupted = wasPaused_ || (result == CURLE_OPERATION_TIMEDOUT && chunk().begin > firstByte_);
  if (body_ == Body::kUnwanted && (result == CURLE_OK || result == CURLE_WRITE_ERROR)) {
    // The answer is to blame, not our refusal to read all of it.
    outcome.result = CURLE_OK;
    outcome.error.clear();
    if (outcome.Succeeded()) outcome = {CURLE_RANGE_ERROR, outcome.status, curl_easy_strerror(CURLE_RANGE_ERROR)};
  }

  body_ = Body::kAborted;
  curl_multi_remove_handle(multi_, easy_.get());
  easy_.reset();
  return outcome;
}

void ChunkTransfer::SetPaused(bool paused) {
  paused_ = paused;
  wasPaused_ |= paused;
  if (!paused) RestartAverage();
}

bool ChunkTransfer::Wake() {
  if (!heldBack_ || paused_ || !limiter_.IsReady(now_())) return false;
  heldBack_ = false;
  curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
  return true;
}

void ChunkTransfer::WriteBuffer() {
  if (buffer_.empty()) return;
  const PartialFile::WriteResult result = target_.file->Write(target_.chunk, buffer_);
  const DWORD error = ::GetLastError();
  const size_t length = buffer_.size();
  buffer_.clear();
  if (result == PartialFile::WriteResult::kOk) return onWritten_(length);

  // Whatever follows would land in the place of the lost bytes.
  body_ = Body::kAborted;
  AppendTrace(base::StringPrintf("recv %s failed:%s:%zu%s:errno:%lu",
                                 result == PartialFile::WriteResult::kSeekFailed ? "seek" : "write",
                                 target_.urlPath.c_str(), length, DescribeChunk().c_str(), error));
}

std::optional<double> ChunkTransfer::Speed() const {
  const std::chrono::duration<double> elapsed = now_() - averageStart_;
  if (averageBytes_ == 0 || elapsed.count() <= 0) return std::nullopt;
  return averageBytes_ / elapsed.count();
}

size_t ChunkTransfer::OnFileData(char* data, size_t size, size_t count, void* transfer) {
  return static_cast<ChunkTransfer*>(transfer)->Receive({data, size * count});
}

// Taking fewer bytes than offered aborts the transfer.
size_t ChunkTransfer::Receive(std::string_view bytes) {
  if (!running_) return 0;
  if (body_ == Body::kNotStarted) ClassifyBody();
  if (body_ == Body::kAborted) {
    AppendTrace(base::StringPrintf("non work task:%zu%s", reinterpret_cast<size_t>(target_.file->handle()),
                                   DescribeChunk().c_str()));
    return 0;
  }
  if (body_ == Body::kUnwanted) {
    const size_t taken = std::min(bytes.size(), bytesToSkip_);
    bytesToSkip_ -= taken;
    return taken;
  }

  const DownloadClock::time_point now = now_();
  if (paused_ || !limiter_.IsReady(now)) {
    heldBack_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  limiter_.Consume(bytes.size(), now);
  averageBytes_ += bytes.size();
  return Collect(bytes) ? bytes.size() : 0;
}

void ChunkTransfer::ClassifyBody() {
  const std::optional<int32_t> offset = FindRangeInBody(GetRangeAnswer(easy_.get()), chunk(), target_.file->size());
  body_ = offset ? Body::kWanted : Body::kUnwanted;
  bytesToSkip_ = offset ? *offset : kMaxUnwantedBytes;
}

// False when the transfer need not or cannot go on.
bool ChunkTransfer::Collect(std::string_view bytes) {
  const size_t skipped = std::min(bytes.size(), bytesToSkip_);
  bytesToSkip_ -= skipped;
  bytes.remove_prefix(skipped);

  const size_t room = chunk().BytesLeft() - buffer_.size();
  buffer_.append(bytes.substr(0, room));
  if (buffer_.size() >= kWriteBufferSize) WriteBuffer();
  return body_ == Body::kWanted && bytes.size() <= room;
}

void ChunkTransfer::RestartAverage() {
  averageStart_ = now_();
  averageBytes_ = 0;
}

std::string ChunkTransfer::DescribeChunk() const {
  return base::StringPrintf(":begin:%d:end:%d", chunk().begin, chunk().end);
}
