// Shares decoded pictures between the controls that show them.
#include "ui/render/image_cache.h"

#include <optional>

#include "base/string_util.h"

namespace ui {

std::shared_ptr<ImageInfo> ImageCache::GetImage(std::wstring_view path) {
  if (std::shared_ptr<ImageInfo> cached = GetCachedImage(path)) return cached;

  const std::optional<std::string> contents = reader_.Read(base::NormalizeFilePath(path));
  if (!contents) return nullptr;
  std::unique_ptr<ImageInfo> decoded = ImageInfo::LoadFromMemory(*contents, KeyOf(path));
  if (!decoded) return nullptr;

  std::shared_ptr<ImageInfo> image(decoded.release(), [home = std::weak_ptr(entries_)](ImageInfo* released) {
    const std::unique_ptr<ImageInfo> owner(released);
    if (const std::shared_ptr<Entries> entries = home.lock()) entries->erase(owner->GetPath());
  });
  entries_->insert_or_assign(image->GetPath(), image);
  return image;
}

std::shared_ptr<ImageInfo> ImageCache::GetCachedImage(std::wstring_view path) const {
  const auto found = entries_->find(KeyOf(path));
  return found == entries_->end() ? nullptr : found->second.lock();
}

std::wstring ImageCache::KeyOf(std::wstring_view path) const {
  return reader_.HasArchive() ? GetZipPath(path) : base::NormalizeFilePath(path);
}

}  // namespace ui
