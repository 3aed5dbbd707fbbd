// The transfers that run side by side, and the waiting for their sockets. Private to this folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "services/download/chunk_transfer.h"
#include "services/download/rate_limiter.h"

// Transfers run in waves: the lines are filled from the first one on, and emptied together.
class TransferPool {
 public:
  static constexpr size_t kLineCount = 5;

  // What a line tells of its transfers.
  struct Listener {
    // Bytes that have reached the file.
    std::function<void(size_t line, int64_t bytes)> onWritten;
    // After the last of them.
    std::function<void(size_t line)> onEnded;
  };

  // `now` is the clock of the speed limit.
  TransferPool(const Timeouts& timeouts, const std::atomic<bool>& running, const DownloadNow& now,
               const Listener& listener);
  ~TransferPool();

  // The number of lines that the wave uses.
  size_t size() const { return used_; }
  // The number of them whose transfer still runs.
  size_t running_count() const;
  // Starts a transfer on the next line. Throws std::bad_alloc when memory runs out.
  void Start(ChunkTransfer::Target target);
  // Aborts the transfer on a line, unless it has ended.
  void Abort(size_t line);
  // Aborts what still runs and frees all lines.
  void EndWave();

  // Moves whatever data can be moved without waiting.
  void Drive();
  // Waits half a millisecond at most. False when no socket became ready.
  bool WaitForData();
  void WriteBuffers();

  bool IsWaveOver() const;
  // Empty while the transfer runs.
  const std::optional<ChunkTransfer::Outcome>& outcome(size_t line) const { return lines_[line].outcome; }
  // Empty unless the transfer has had data and was still running when Drive was last called.
  std::optional<double> speed(size_t line) const { return lines_[line].speed; }

  // Bytes per second for all the lines together, however many of them run; 0 for no limit.
  void SetSpeedLimit(int64_t limit);
  void SetPaused(bool paused);

 private:
  struct Line {
    ChunkTransfer transfer;
    std::optional<ChunkTransfer::Outcome> outcome{};
    std::optional<double> speed{};

    template <typename... Arguments>
    explicit Line(Arguments&&... arguments) : transfer(std::forward<Arguments>(arguments)...) {}
    bool IsRunning() const { return transfer.handle() && !outcome; }
  };

  void WakeNextInTurn();
  void OnTransferDone(CURL* easy, CURLcode result);
  void Finish(size_t line, CURLcode result);

  const std::function<void(size_t line)> onEnded_;
  ScopedCurlMulti multi_;
  // Before the lines, which use it until they end.
  RateLimiter limiter_;
  std::deque<Line> lines_;
  size_t used_ = 0;
  // The line that the limit lets go first when it next can.
  size_t nextTurn_ = 0;
};
