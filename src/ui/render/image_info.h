// A decoded picture with its animation frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/render/bitmap.h"

namespace Gdiplus {
class Bitmap;
}

namespace ui {

class ImageInfo {
 public:
  // Both give null for a picture that is damaged or unreasonably large.
  static std::unique_ptr<ImageInfo> LoadFromMemory(std::string_view file_contents, std::wstring path);
  static std::unique_ptr<ImageInfo> LoadFromBitmap(Gdiplus::Bitmap& bitmap, std::wstring path);

  Size GetSize() const { return size_; }
  const std::wstring& GetPath() const { return path_; }
  // Whether any pixel is less than opaque.
  bool HasAlpha() const { return alpha_; }

  int GetFrameCount() const { return static_cast<int>(frames_.size()); }
  bool IsAnimated() const { return frames_.size() > 1; }
  // Null for an index out of range.
  const IBitmap* GetFrame(int index) const;

  bool HasFrameDelays() const { return !frameDelays_.empty(); }
  // In hundredths of a second; 0 for a frame that has none.
  uint32_t GetFrameDelay(int index) const;

 private:
  Size size_;
  std::wstring path_;
  bool alpha_ = false;
  std::vector<uint32_t> frameDelays_;
  std::vector<std::unique_ptr<IBitmap>> frames_;
};

}  // namespace ui
