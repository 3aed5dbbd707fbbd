// Shares decoded pictures between the controls that show them.
#pragma once

#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/render/image_info.h"
#include "ui/resources/resource_reader.h"

namespace ui {

// A picture stays in the cache exactly as long as somebody holds it, and may outlive the cache.
// Paths are taken as they stand, without the resource root. The cache belongs to the UI thread; only the decoding
// that Prefetch starts runs on threads of its own.
class ImageCache {
 public:
  explicit ImageCache(ResourceReader& reader) : reader_(reader) {}
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  ~ImageCache() { Clear(); }

  // Null when the file is missing or cannot be decoded.
  std::shared_ptr<ImageInfo> GetImage(std::wstring_view path);
  // Never loads.
  std::shared_ptr<ImageInfo> GetCachedImage(std::wstring_view path) const;

  // Starts decoding these pictures side by side, on threads of their own, for GetImage to take. A window about to be
  // painted for the first time needs dozens, and decoding them one after the other is most of the wait for it.
  void Prefetch(const std::vector<std::wstring>& paths);
  // What nobody has asked for yet is not kept.
  void DropPrefetched() { prefetched_.clear(); }

  // Pictures that are still held live on, but are not handed out again. Waits for the decoders, which must be done
  // before GDI+ is.
  void Clear();
  size_t GetCount() const { return entries_->size(); }

 private:
  using Entries = std::map<std::wstring, std::weak_ptr<ImageInfo>>;

  std::wstring KeyOf(std::wstring_view path) const;
  std::unique_ptr<ImageInfo> Decode(std::wstring_view path);

  ResourceReader& reader_;
  // Each picture refers weakly to the map that it was entered in, and leaves no other.
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
  // By key. A picture that these do not decode is looked for again the usual way.
  std::map<std::wstring, std::future<std::unique_ptr<ImageInfo>>> prefetched_;
  std::vector<std::future<void>> decoders_;
};

}  // namespace ui
