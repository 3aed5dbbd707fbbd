// Shares decoded pictures between the controls that show them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/render/image_info.h"
#include "ui/resources/resource_reader.h"

namespace ui {

// A picture stays in the cache exactly as long as somebody holds it, and may outlive the cache.
// Paths are taken as they stand, without the resource root. UI thread only.
class ImageCache {
 public:
  explicit ImageCache(ResourceReader& reader) : reader_(reader) {}

  // Null when the file is missing or cannot be decoded.
  std::shared_ptr<ImageInfo> GetImage(std::wstring_view path);
  // Never loads.
  std::shared_ptr<ImageInfo> GetCachedImage(std::wstring_view path) const;

  // Pictures that are still held live on, but are not handed out again.
  void Clear() { entries_ = std::make_shared<Entries>(); }
  size_t GetCount() const { return entries_->size(); }

 private:
  using Entries = std::map<std::wstring, std::weak_ptr<ImageInfo>>;

  std::wstring KeyOf(std::wstring_view path) const;

  ResourceReader& reader_;
  // Each picture refers weakly to the map that it was entered in, and leaves no other.
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace ui
