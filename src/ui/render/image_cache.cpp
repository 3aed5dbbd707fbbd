// Shares decoded pictures between the controls that show them.
#include "ui/render/image_cache.h"

#include <optional>

#include "base/string_util.h"

namespace ui {

std::shared_ptr<ImageInfo> ImageCache::GetImage(std::wstring_view path) {
  if (std::shared_ptr<ImageInfo> cached = GetCachedImage(path)) return cached;

  const std::wstring file = base::NormalizeFilePath(path);
  const auto decode = [&](const std::optional<std::string>& contents) {
    return contents ? ImageInfo::LoadFromMemory(*contents, KeyOf(path)) : nullptr;
  };
  // What the archive lacks, or holds in a form that does not decode, may still lie on the disk.
  std::unique_ptr<ImageInfo> decoded = decode(reader_.GetZipData(file));
  if (!decoded) decoded = decode(reader_.ReadFromDisk(file));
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
