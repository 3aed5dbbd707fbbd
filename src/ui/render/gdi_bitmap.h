// The bitmap over a DIB section.
#pragma once

#include <span>

#include "base/scoped_handle.h"
#include "ui/render/bitmap.h"

namespace ui {

constexpr int kBytesPerPixel = 4;

class GdiBitmap : public IBitmap {
 public:
  bool Init(HDC dc, int width, int height, bool flip_bitmap) override;
  void Clear() override;
  HBITMAP DetachBitmap() override;

  HBITMAP GetBitmap() const override { return section_.get(); }
  uint8_t* GetBits() const override;
  int GetWidth() const override { return size_.cx; }
  int GetHeight() const override { return size_.cy; }
  bool IsTopDown() const override { return topDown_; }

  void ClearAlpha(const Rect& rect, int alpha) override;
  void RestoreAlpha(const Rect& rect, const Rect& padding, int alpha) override;

 private:
  base::ScopedBitmap section_;
  uint8_t* bits_ = nullptr;
  Size size_;
  bool topDown_ = true;
};

Rect GetBounds(const IBitmap& bitmap);

// The pixels of `area`, which must lie inside the bitmap, in row `y` from the top.
std::span<uint32_t> GetRow(const IBitmap& bitmap, const Rect& area, int y);

}  // namespace ui
