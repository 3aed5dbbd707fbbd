// Takes the page faults of a new buffer on another thread, ahead of the thread that fills it.
#include "services/patch/page_warmer.h"

#include <algorithm>
#include <thread>

#include "services/patch/side_job.h"

namespace {

// The filler and the warmer take turns at this grain.
constexpr size_t kChunkSize = 1 << 20;
constexpr size_t kPageSize = 4096;

}  // namespace

PageWarmer::PageWarmer(uint8_t* buffer, size_t size)
    : buffer_(buffer),
      size_(size),
      chunks_(std::make_unique<std::atomic<uint8_t>[]>((size + kChunkSize - 1) / kChunkSize)),
      reached_(0),
      warming_(StartSideJob(size, [this] { Warm(); })) {
  // Warming once the buffer is full would be no use.
  if (warming_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) return;
  warming_ = {};
  reached_ = size;
}

PageWarmer::~PageWarmer() { stopping_ = true; }

void PageWarmer::ReachChunks(size_t end) {
  size_t chunk = reached_ / kChunkSize;
  for (; chunk * kChunkSize < std::min(end, size_); ++chunk) {
    uint8_t state = kCold;
    // A chunk still cold is the filler's from now on; one being warmed is done in a moment.
    if (chunks_[chunk].compare_exchange_strong(state, kWarm, std::memory_order_acquire)) continue;
    while (chunks_[chunk].load(std::memory_order_acquire) != kWarm) std::this_thread::yield();
  }
  reached_ = std::min(chunk * kChunkSize, size_);
}

void PageWarmer::Warm() {
  for (size_t begin = 0; begin < size_ && !stopping_; begin += kChunkSize) {
    std::atomic<uint8_t>& chunk = chunks_[begin / kChunkSize];
    uint8_t state = kCold;
    // The filler has got here first, most often at the start: the warmer is soon ahead.
    if (!chunk.compare_exchange_strong(state, kWarming, std::memory_order_relaxed)) continue;
    const size_t end = std::min(begin + kChunkSize, size_);
    for (size_t offset = begin; offset < end; offset += kPageSize) buffer_[offset] = 0;
    buffer_[end - 1] = 0;
    chunk.store(kWarm, std::memory_order_release);
  }
}
