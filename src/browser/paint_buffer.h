// Carries frames from the runtime's thread to the UI thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/lock.h"
#include "browser/runtime/types.h"

namespace browser {

// Two buffers that change places, so that the reader's frame is never written to. They only grow: steady painting
// allocates no pixels.
class PaintBuffer {
 public:
  struct Frame {
    std::vector<CefRect> dirty;
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
  };

  // Copies a frame. It replaces one that the reader has not taken yet.
  void Put(std::span<const CefRect> dirty, const void* pixels, int width, int height);

  // For the reader: makes the newest frame the current one. False when it was that already.
  bool TakeNewest();
  const Frame& current() const { return current_; }

 private:
  base::Lock lock_;
  Frame waiting_;
  bool isWaiting_ = false;
  Frame current_;
};

}  // namespace browser
