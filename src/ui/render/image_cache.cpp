// Shares decoded pictures between the controls that show them.
#include "ui/render/image_cache.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "base/string_util.h"

namespace ui {

std::shared_ptr<ImageInfo> ImageCache::GetImage(std::wstring_view path) {
  if (std::shared_ptr<ImageInfo> cached = GetCachedImage(path)) return cached;

  std::unique_ptr<ImageInfo> decoded;
  if (const auto found = prefetched_.find(KeyOf(path)); found != prefetched_.end()) {
    decoded = found->second.get();
    prefetched_.erase(found);
  }
  if (!decoded) decoded = Decode(path);
  if (!decoded) return nullptr;

  std::shared_ptr<ImageInfo> image(decoded.release(), [home = std::weak_ptr(entries_)](ImageInfo* released) {
    const std::unique_ptr<ImageInfo> owner(released);
    if (const std::shared_ptr<Entries> entries = home.lock()) entries->erase(owner->GetPath());
  });
  entries_->insert_or_assign(image->GetPath(), image);
  return image;
}

void ImageCache::Prefetch(const std::vector<std::wstring>& paths) {
  // The archive is read here, as it serves one thread at a time; only the decoding goes elsewhere.
  struct Job {
    std::string contents;
    std::wstring key;
    std::promise<std::unique_ptr<ImageInfo>> result;
  };
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const std::wstring& path : paths) {
    std::wstring key = KeyOf(path);
    if (prefetched_.contains(key) || GetCachedImage(path)) continue;
    std::optional<std::string> contents = reader_.GetZipData(base::NormalizeFilePath(path));
    if (!contents) continue;
    Job& job = jobs->emplace_back(Job{std::move(*contents), key, {}});
    prefetched_.emplace(std::move(key), job.result.get_future());
  }
  if (jobs->empty()) return;

  std::erase_if(decoders_, [](const std::future<void>& decoder) {
    return decoder.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  const size_t thread_count = std::min<size_t>({jobs->size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (size_t i = 0; i < thread_count; ++i) {
    try {
      decoders_.push_back(std::async(std::launch::async, [jobs, next]() mutable {
        // The decoders that GDI+ uses may be objects of the component model.
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (size_t index; (index = (*next)++) < jobs->size();) {
          Job& job = (*jobs)[index];
          std::unique_ptr<ImageInfo> decoded;
          try {
            decoded = ImageInfo::LoadFromMemory(job.contents, job.key);
          } catch (...) {
            // Such a picture is decoded again when it is asked for, and fails there as it would have anyway.
          }
          job.result.set_value(std::move(decoded));
        }
        if (SUCCEEDED(com)) ::CoUninitialize();
        // The last decoder to finish frees the files it read, and the pictures that nobody is waiting for.
        jobs.reset();
      }));
    } catch (const std::system_error&) {
      // The threads that did start take all the jobs; without any, the pictures are decoded when asked for.
      if (i == 0) {
        for (const Job& job : *jobs) prefetched_.erase(job.key);
      }
      break;
    }
  }
}

void ImageCache::Clear() {
  entries_ = std::make_shared<Entries>();
  DropPrefetched();
  decoders_.clear();
}

std::unique_ptr<ImageInfo> ImageCache::Decode(std::wstring_view path) {
  const std::wstring file = base::NormalizeFilePath(path);
  const auto decode = [&](const std::optional<std::string>& contents) {
    return contents ? ImageInfo::LoadFromMemory(*contents, KeyOf(path)) : nullptr;
  };
  // What the archive lacks, or holds in a form that does not decode, may still lie on the disk.
  std::unique_ptr<ImageInfo> decoded = decode(reader_.GetZipData(file));
  return decoded ? std::move(decoded) : decode(reader_.ReadFromDisk(file));
}

std::shared_ptr<ImageInfo> ImageCache::GetCachedImage(std::wstring_view path) const {
  const auto found = entries_->find(KeyOf(path));
  return found == entries_->end() ? nullptr : found->second.lock();
}

std::wstring ImageCache::KeyOf(std::wstring_view path) const {
  return reader_.HasArchive() ? GetZipPath(path) : base::NormalizeFilePath(path);
}

}  // namespace ui
