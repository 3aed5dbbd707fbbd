// A decoded picture with its animation frames.
#include "ui/render/image_info.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <utility>

#include "base/com_ptr.h"
#include "base/scoped_handle.h"
#include "ui/render/gdi_bitmap.h"
#include "ui/resources/gdiplus_api.h"

namespace ui {
namespace {

// For all frames together. A few bytes of a file can claim far more than that.
constexpr uint64_t kMaxPixels = 64 << 20;
// Each frame takes one of the 10,000 GDI handles that a process may have.
constexpr UINT kMaxFrames = 1000;

std::vector<uint32_t> ReadFrameDelays(Gdiplus::Bitmap& bitmap) {
  // The item is followed by the values that it points to.
  const UINT size = bitmap.GetPropertyItemSize(PropertyTagFrameDelay);
  std::vector<Gdiplus::PropertyItem> buffer(size / sizeof(Gdiplus::PropertyItem) + 1);
  const Gdiplus::PropertyItem& item = buffer.front();
  if (size == 0 || bitmap.GetPropertyItem(PropertyTagFrameDelay, size, buffer.data()) != Gdiplus::Ok) {
    return {};
  }
  const auto* delays = static_cast<const uint32_t*>(item.value);
  return {delays, delays + item.length / sizeof(*delays)};
}

// Has GDI+ write the active frame straight into the bitmap that it will be drawn from.
std::unique_ptr<IBitmap> DecodeFrame(Gdiplus::Bitmap& bitmap, Size size) {
  auto frame = std::make_unique<GdiBitmap>();
  if (!frame->Init(base::ScopedWindowDC(nullptr).get(), size.cx, size.cy, true)) return nullptr;

  Gdiplus::BitmapData target{};
  target.Width = static_cast<UINT>(size.cx);
  target.Height = static_cast<UINT>(size.cy);
  target.Stride = size.cx * kBytesPerPixel;
  target.PixelFormat = PixelFormat32bppPARGB;
  target.Scan0 = frame->GetBits();
  const Gdiplus::Rect all(0, 0, size.cx, size.cy);
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                      &target) != Gdiplus::Ok) {
    return nullptr;
  }
  bitmap.UnlockBits(&target);
  return frame;
}

bool IsOpaque(const IBitmap& frame) {
  const auto* pixels = reinterpret_cast<const uint32_t*>(frame.GetBits());
  return std::all_of(pixels, pixels + frame.GetWidth() * frame.GetHeight(),
                     [](uint32_t pixel) { return AlphaOf(pixel) == kOpaque; });
}

}  // namespace

std::unique_ptr<ImageInfo> ImageInfo::LoadFromMemory(std::string_view file_contents, std::wstring path) {
  base::ComPtr<IStream> stream;
  stream.Attach(::SHCreateMemStream(reinterpret_cast<const BYTE*>(file_contents.data()),
                                    static_cast<UINT>(file_contents.size())));
  if (!stream) return nullptr;
  Gdiplus::Bitmap bitmap(stream.Get());
  return LoadFromBitmap(bitmap, std::move(path));
}

std::unique_ptr<ImageInfo> ImageInfo::LoadFromBitmap(Gdiplus::Bitmap& bitmap, std::wstring path) {
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return nullptr;

  GUID dimension{};
  const bool has_frames = bitmap.GetFrameDimensionsList(&dimension, 1) == Gdiplus::Ok;
  const UINT frame_count = std::max(has_frames ? bitmap.GetFrameCount(&dimension) : 1, 1u);
  const uint64_t frame_pixels = uint64_t{bitmap.GetWidth()} * bitmap.GetHeight();
  if (frame_count > kMaxFrames || frame_pixels > kMaxPixels / frame_count) return nullptr;

  auto image = std::make_unique<ImageInfo>();
  image->size_ = {static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight())};
  image->path_ = std::move(path);
  if (frame_count > 1) image->frameDelays_ = ReadFrameDelays(bitmap);
  for (UINT i = 0; i < frame_count; ++i) {
    if (frame_count > 1 && bitmap.SelectActiveFrame(&dimension, i) != Gdiplus::Ok) return nullptr;
    std::unique_ptr<IBitmap> frame = DecodeFrame(bitmap, image->size_);
    if (!frame) return nullptr;
    image->alpha_ = image->alpha_ || !IsOpaque(*frame);
    image->frames_.push_back(std::move(frame));
  }
  return image;
}

const IBitmap* ImageInfo::GetFrame(int index) const {
  return index >= 0 && index < GetFrameCount() ? frames_[index].get() : nullptr;
}

uint32_t ImageInfo::GetFrameDelay(int index) const {
  return index >= 0 && index < std::ssize(frameDelays_) ? frameDelays_[index] : 0;
}

}  // namespace ui
