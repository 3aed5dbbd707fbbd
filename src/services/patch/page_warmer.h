// Takes the page faults of a new buffer on another thread, ahead of the thread that fills it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>

// The first write to each page of fresh memory costs a fault that takes about as long as filling the page, so a buffer
// of hundreds of megabytes fills up to a third faster when another thread has touched its pages first. The buffer is
// filled from its front, and the warmer skips what the filler has reached.
class PageWarmer {
 public:
  // The bytes of `buffer` are indeterminate until the filler writes them.
  PageWarmer(uint8_t* buffer, size_t size);
  PageWarmer(const PageWarmer&) = delete;
  PageWarmer& operator=(const PageWarmer&) = delete;
  ~PageWarmer();

  // Call before writing below `end`.
  void Reach(size_t end) {
    if (end > reached_) ReachChunks(end);
  }

 private:
  enum ChunkState : uint8_t { kCold, kWarming, kWarm };

  void ReachChunks(size_t end);
  void Warm();

  uint8_t* const buffer_;
  const size_t size_;
  const std::unique_ptr<std::atomic<uint8_t>[]> chunks_;
  size_t reached_;  // Of the filler: it may write below.
  std::atomic<bool> stopping_{false};
  // Last, so that the warming ends before the rest goes.
  std::future<void> warming_;
};
