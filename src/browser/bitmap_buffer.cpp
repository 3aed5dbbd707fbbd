// A memory device context with a 32-bit top-down bitmap, which holds a browser's last frame.
#include "browser/bitmap_buffer.h"

#include <cstring>

namespace browser {

bool CefBitmapBuffer::Create(HDC reference, int width, int height) {
  Destroy();
  if (!bitmap_.Init(reference, width, height, /*flip_bitmap=*/true)) return false;
  dc_.reset(::CreateCompatibleDC(reference));
  if (dc_) selection_.emplace(dc_.get(), bitmap_.GetBitmap());
  return IsValid();
}

void CefBitmapBuffer::Destroy() {
  selection_.reset();
  const base::ScopedBitmap section(bitmap_.DetachBitmap());
  dc_.reset();
}

void CefBitmapBuffer::Assign(HDC reference, std::span<const uint32_t> pixels, int width, int height) {
  if (pixels.size() != static_cast<size_t>(width) * height) return;
  const bool fits = IsValid() && GetSize() == ui::Size{width, height};
  if (fits || Create(reference, width, height)) std::memcpy(bitmap_.GetBits(), pixels.data(), pixels.size_bytes());
}

}  // namespace browser
