// A memory device context with a 32-bit top-down bitmap, which holds a browser's last frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "base/scoped_handle.h"
#include "ui/render/gdi_bitmap.h"

namespace browser {

class CefBitmapBuffer {
 public:
  // Replaces the bitmap with a transparent one. On failure the buffer is invalid.
  bool Create(HDC reference, int width, int height);
  void Destroy();
  // Copies a frame in, into a new bitmap only if its size differs.
  void Assign(HDC reference, std::span<const uint32_t> pixels, int width, int height);

  bool IsValid() const { return selection_.has_value(); }
  HDC GetDC() const { return dc_.get(); }
  ui::Size GetSize() const { return {bitmap_.GetWidth(), bitmap_.GetHeight()}; }

 private:
  base::ScopedDC dc_;
  ui::GdiBitmap bitmap_;
  std::optional<base::ScopedSelectObject> selection_;
};

}  // namespace browser
