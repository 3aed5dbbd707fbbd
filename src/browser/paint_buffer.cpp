// Carries frames from the runtime's thread to the UI thread.
#include "browser/paint_buffer.h"

#include <utility>

namespace browser {

void PaintBuffer::Put(std::span<const CefRect> dirty, const void* pixels, int width, int height) {
  const base::AutoLock guard(lock_);
  if (std::exchange(isWaiting_, true)) {
    // The reader will not see what the replaced frame changed.
    waiting_.dirty = {{0, 0, width, height}};
  } else {
    waiting_.dirty.assign(dirty.begin(), dirty.end());
  }
  const auto* const first = static_cast<const uint32_t*>(pixels);
  waiting_.pixels.assign(first, first + static_cast<size_t>(width) * height);
  waiting_.width = width;
  waiting_.height = height;
}

bool PaintBuffer::TakeNewest() {
  const base::AutoLock guard(lock_);
  if (!std::exchange(isWaiting_, false)) return false;
  std::swap(waiting_, current_);
  return true;
}

}  // namespace browser
