// The applier that holds the old file, the new file and the patch in memory.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"
#include "services/patch/patch_applier.h"
#include "services/patch/patch_container.h"
#include "services/patch/patch_format.h"
#include "services/patch/side_job.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;

constexpr char kCorruptPatch[] = "Corrupt patch\n";
constexpr char kCoreFailed[] = "bapatch failed:";

// The core has no path to name in its diagnostics.
constexpr char kUnnamedPatch[] = "patchfile";

int Fail(const std::string& diagnostic) {
  std::fputs(diagnostic.c_str(), stdout);
  return kFailure;
}

std::optional<PatchHeader> ParseHeaderOrComplain(std::span<const uint8_t> patch, const std::string& patch_name) {
  const std::optional<PatchHeader> header = ParsePatchHeader(patch);
  if (!header) Fail(patch.size() < kPatchHeaderSize ? "fread(" + patch_name + ")" : kCorruptPatch);
  return header;
}

// Finds what is wrong with a patch before any memory is set aside for its result.
bool CheckBlocksOrComplain(std::span<const uint8_t> patch, const PatchHeader& header) {
  for (const size_t start : {header.diffStart, header.extraStart}) {
    if (start <= patch.size()) continue;
    Fail(base::StringPrintf("fseeko(%s, %zu)", kUnnamedPatch, start));
    return false;
  }
  if (CanFillNewFile(patch, header)) return true;
  Fail(kCorruptPatch);
  return false;
}

// The new file is complete from its front to a point that only moves on. Followers pass over the complete bytes on
// threads of their own while the patch goes on, so that writing and hashing cost hardly more time than applying.
class Progress {
 public:
  void MoveTo(size_t end) {
    {
      const std::lock_guard lock(mutex_);
      end_ = end;
    }
    moved_.notify_all();
  }

  // No more bytes come: `complete` tells whether those so far make the whole file. Only the first call counts.
  void Close(bool complete) {
    {
      const std::lock_guard lock(mutex_);
      if (closed_) return;
      closed_ = true;
      complete_ = complete;
    }
    moved_.notify_all();
  }

  // The end of the complete bytes once it lies beyond `from`. Empty once the file is complete and `from` is its end,
  // and when the patch failed.
  std::optional<size_t> WaitBeyond(size_t from) {
    std::unique_lock lock(mutex_);
    moved_.wait(lock, [&] { return end_ > from || closed_; });
    if (closed_ && (!complete_ || end_ == from)) return std::nullopt;
    return end_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable moved_;
  size_t end_ = 0;
  bool closed_ = false;
  bool complete_ = false;
};

// Tells the followers of a progress only every this many bytes.
constexpr size_t kProgressStep = 4 << 20;

class MemoryWriter final : public PatchSink {
 public:
  MemoryWriter(std::span<const uint8_t> old_bytes, std::span<uint8_t> new_bytes, Progress* progress)
      : oldBytes_(old_bytes), newBytes_(new_bytes), progress_(progress) {}

  bool Add(std::span<const uint8_t> diff, int64_t old_position) override {
    uint8_t* const target = newBytes_.data() + filled_;
    std::ranges::copy(diff, target);
    if (const auto old = OverlapWithOldFile(old_position, diff.size(), std::ssize(oldBytes_))) {
      AddBytes(target + old->skipped, oldBytes_.data() + old->oldPosition, old->length);
    }
    return Filled(diff.size());
  }

  bool Copy(std::span<const uint8_t> extra) override {
    std::ranges::copy(extra, newBytes_.data() + filled_);
    return Filled(extra.size());
  }

 private:
  bool Filled(size_t length) {
    filled_ += length;
    if (progress_ && (filled_ - told_ >= kProgressStep || filled_ == newBytes_.size())) {
      told_ = filled_;
      progress_->MoveTo(filled_);
    }
    return true;
  }

  const std::span<const uint8_t> oldBytes_;
  const std::span<uint8_t> newBytes_;
  Progress* const progress_;
  size_t filled_ = 0;
  size_t told_ = 0;
};

int ApplyInMemory(std::span<const uint8_t> old_bytes, std::span<uint8_t> new_bytes, std::span<const uint8_t> patch,
                  Progress* progress) {
  const std::optional<PatchHeader> header = ParseHeaderOrComplain(patch, kUnnamedPatch);
  if (!header) return kFailure;
  if (header->newSize != std::ssize(new_bytes)) return Fail("Corrupt param of newsize\n");
  if (!CheckBlocksOrComplain(patch, *header)) return kFailure;
  MemoryWriter writer(old_bytes, new_bytes, progress);
  return RunPatch(patch, *header, writer) == PatchDetail::kNone ? kSuccess : Fail(kCorruptPatch);
}

// Follows the triples without building anything, to learn whether the patch applies.
bool WillApply(std::span<const uint8_t> patch, const PatchHeader& header) {
  class : public PatchSink {
    bool Add(std::span<const uint8_t>, int64_t) override { return true; }
    bool Copy(std::span<const uint8_t>) override { return true; }
  } nothing;
  return RunPatch(patch, header, nothing) == PatchDetail::kNone;
}

// Runs a follower of a progress on a thread of its own. Whichever way the apply ends, the progress is closed before
// the follower is waited for, so that no thread is left waiting for bytes that never come.
template <typename Result>
class Follower {
 public:
  template <typename Job>
  Follower(Progress& progress, size_t size, Job job)
      : progress_(progress), result_(StartSideJob(size, std::move(job))) {}
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;
  ~Follower() { progress_.Close(false); }

  Result Get() { return result_.get(); }

 private:
  Progress& progress_;
  std::future<Result> result_;
};

bool ReadPatchFile(const std::string& path, InflatedPatch& patch) {
  const base::ScopedHandle file = OpenForReading(path, kShareNothing);
  return file && ReadPatchContainer(file.get(), patch) == ContainerResult::kSuccess;
}

std::unique_ptr<uint8_t[]> ReadOldFile(const std::string& path, uint32_t& size) {
  base::ScopedHandle file = OpenForReading(path, kShareNothing);
  const std::optional<int64_t> file_size = file ? SizeOfOpenFile(file.get()) : std::nullopt;
  if (!file_size || !std::in_range<uint32_t>(*file_size)) return nullptr;
  return ReadBytesFromHandle(std::move(file), static_cast<uint32_t>(*file_size), &size);
}

struct Written {
  size_t bytes;
  bool flushed;
  bool cameShort;  // A write took fewer bytes than it was given.
};

// Flushing as the bytes come keeps the disk busy while the patch is applied, and leaves little for the end.
constexpr size_t kFlushStep = 32 << 20;

// Writes the new bytes as they become complete, and flushes them.
Written WriteFollowing(HANDLE file, const uint8_t* bytes, Progress& progress) {
  size_t written = 0;
  size_t flushed = 0;
  for (std::optional<size_t> end; (end = progress.WaitBeyond(written));) {
    const size_t length = *end - written;
    const size_t done = WriteBytes(file, bytes + written, length);
    written += done;
    if (done != length) return {written, false, true};
    if (written - flushed >= kFlushStep) {
      if (!::FlushFileBuffers(file)) return {written, false, false};
      flushed = written;
    }
  }
  return {written, ::FlushFileBuffers(file) != FALSE, false};
}

std::string HashFollowing(const uint8_t* bytes, Progress& progress) {
  MD5 md5;
  size_t hashed = 0;
  for (std::optional<size_t> end; (end = progress.WaitBeyond(hashed)); hashed = *end) {
    md5.Update(bytes + hashed, *end - hashed);
  }
  return md5.HexDigest();
}

}  // namespace

int ApplyPatchInMemoryA(const std::string& old_path, const std::string& new_path, const std::string& patch_path,
                        std::string* new_md5) {
  uint32_t old_size = 0;
  auto reading = StartSideJob(SizeOfFile(old_path).value_or(0), [&] { return ReadOldFile(old_path, old_size); });
  InflatedPatch patch;
  if (!ReadPatchFile(patch_path, patch)) return kFailure;
  const std::optional<PatchHeader> header = ParseHeaderOrComplain(patch.bytes(), patch_path);
  if (!header) return kFailure;

  const std::unique_ptr<uint8_t[]> old_bytes = reading.get();
  if (!old_bytes) return Fail("old file: " + old_path);

  if (!CheckBlocksOrComplain(patch.bytes(), *header)) return Fail(kCoreFailed);
  const std::unique_ptr<uint8_t[]> new_buffer = AllocateBytes(header->newSize);
  if (!new_buffer) return Fail("Failed to allocate memory for new");
  const std::span<uint8_t> new_bytes(new_buffer.get(), header->newSize);

  // A quick pass over the triples first, so that the new file is only created for a patch that applies.
  if (!WillApply(patch.bytes(), *header)) {
    Fail(kCorruptPatch);
    return Fail(kCoreFailed);
  }
  const base::ScopedHandle new_file = CreateForWriting(new_path);
  if (!new_file) return Fail("failed to write new file: " + new_path);

  // The new file is written and hashed while the patch fills it.
  Progress progress;
  Follower<Written> writing(progress, new_bytes.size(),
                            [&] { return WriteFollowing(new_file.get(), new_bytes.data(), progress); });
  Follower<std::string> hashing(progress, new_md5 ? new_bytes.size() : 0,
                                [&] { return new_md5 ? HashFollowing(new_bytes.data(), progress) : std::string(); });
  const int applied = ApplyInMemory({old_bytes.get(), old_size}, new_bytes, patch.bytes(), &progress);
  progress.Close(applied == kSuccess);
  const Written written = writing.Get();
  std::string digest = hashing.Get();
  if (applied != kSuccess) return Fail(kCoreFailed);

  if (!written.flushed) {
    const std::string sizes = written.cameShort && written.bytes != 0
                                  ? base::StringPrintf(", diff size(%zu:%zu)", written.bytes, new_bytes.size())
                                  : "";
    return Fail("failed to write to new file: " + new_path + sizes);
  }
  if (new_md5) *new_md5 = std::move(digest);
  return kSuccess;
}

int ApplyPatchInMemoryW(const std::wstring& old_path, const std::wstring& new_path, const std::wstring& patch_path,
                        std::string* new_md5) {
  return ApplyPatchInMemoryA(base::WideToUtf8(old_path), base::WideToUtf8(new_path), base::WideToUtf8(patch_path),
                             new_md5);
}

int ApplyPatchInMemory(std::span<const uint8_t> old_bytes, std::span<uint8_t> new_bytes,
                       std::span<const uint8_t> patch) {
  return ApplyInMemory(old_bytes, new_bytes, patch, nullptr);
}
