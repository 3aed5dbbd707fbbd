// One of the engine's few lines: it carries one attempt at one chunk after another. Private to this folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/download/curl_handle.h"
#include "services/download/partial_file.h"
#include "services/download/rate_limiter.h"

class ChunkTransfer {
 public:
  struct Target {
    std::string url;
    std::string urlPath;  // Names the file in the trace.
    PartialFile* file;    // Open, and alive until Finish.
    size_t chunk;
  };

  struct Outcome {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string error;
    // Not the server's fault: the time ran out on a transfer that was getting on, or the user had paused it.
    bool interrupted = false;

    bool Succeeded() const { return result == CURLE_OK && (status == kHttpOk || status == kHttpPartialContent); }
    std::string Describe() const;
  };

  // `on_written` is told of the bytes that have reached the file. `limiter` is shared with the other lines.
  ChunkTransfer(CURLM* multi, const Timeouts& timeouts, const std::atomic<bool>& running,
                std::function<void(int64_t)> on_written, RateLimiter& limiter, DownloadNow now);
  ChunkTransfer(const ChunkTransfer&) = delete;
  ChunkTransfer& operator=(const ChunkTransfer&) = delete;

  CURL* handle() const { return easy_.get(); }

  // Throws std::bad_alloc when memory runs out.
  void Start(Target target);
  // Ends the attempt, for which libcurl reported `result`, and saves what has arrived.
  Outcome Finish(CURLcode result);

  void SetPaused(bool paused);
  // Lets the data flow again if the speed limit has held it back for long enough. True when it did.
  bool Wake();
  // Writes the bytes that have been collected.
  void WriteBuffer();

  // The average in bytes per second; empty until data has come.
  std::optional<double> Speed() const;
  // Starts the average afresh, as a new limit makes the old one meaningless.
  void RestartAverage();

 private:
  enum class Body {
    kNotStarted,
    kWanted,
    kUnwanted,  // Not the requested bytes.
    kAborted,
  };

  static size_t OnFileData(char* data, size_t size, size_t count, void* transfer);
  size_t Receive(std::string_view bytes);
  void ClassifyBody();
  bool Collect(std::string_view bytes);
  const ChunkRecord& chunk() const { return target_.file->chunks()[target_.chunk]; }
  std::string DescribeChunk() const;

  CURLM* const multi_;
  const Timeouts timeouts_;
  const std::atomic<bool>& running_;
  const std::function<void(int64_t)> onWritten_;
  ScopedCurlEasy easy_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  std::string buffer_;
  RateLimiter& limiter_;
  const DownloadNow now_;

  Target target_{};
  int32_t firstByte_ = 0;
  Body body_ = Body::kNotStarted;
  size_t bytesToSkip_ = 0;
  bool paused_ = false;
  bool wasPaused_ = false;
  bool heldBack_ = false;
  DownloadClock::time_point averageStart_;
  int64_t averageBytes_ = 0;
};
