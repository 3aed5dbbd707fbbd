// The applier that builds the new file a slice at a time.
#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"
#include "services/patch/patch_applier.h"
#include "services/patch/patch_container.h"
#include "services/patch/patch_format.h"
#include "services/patch/side_job.h"
#include "services/system/quit_requested.h"

namespace {

// Two slices take turns: one is filled while the other is written and hashed.
constexpr size_t kSliceSize = 32 << 20;
constexpr size_t kOldWindowSize = 512 << 10;

// A slice is also cut after this many add steps, so that a patch of tiny steps needs no more memory than any other.
constexpr size_t kMostPendingAdds = 256 << 10;

// Reading this many unwanted bytes costs about as much as another system call.
constexpr int64_t kLargestGap = 32 << 10;

// Collects a slice of the new file without its old bytes, noting where they belong. It then fetches them in one sweep
// from the front of the old file to its back, so the number of reads hardly depends on how the triples jump about.
class SliceWriter final : public PatchSink {
 public:
  SliceWriter(HANDLE old_file, int64_t old_size, HANDLE new_file, size_t new_size, MD5* md5)
      : oldFile_(old_file), oldSize_(old_size), newFile_(new_file), unwritten_(new_size), md5_(md5) {}

  // Returns a PatchResult.
  int AllocateBuffers() {
    // A file that fits in one slice gets no second.
    for (auto& slice : std::span(slices_).first(unwritten_ > kSliceSize ? 2 : 1)) {
      slice = AllocateBytes(SliceCapacity());
      if (!slice) return PatchResult::kNoMemoryForNewData;
    }
    oldWindow_ = AllocateBytes(std::min<size_t>(oldSize_, kOldWindowSize));
    return oldWindow_ ? PatchResult::kSuccess : PatchResult::kNoMemoryForOldData;
  }

  bool Add(std::span<const uint8_t> diff, int64_t old_position) override {
    while (!diff.empty()) {
      const size_t length = std::min({diff.size(), SliceCapacity() - filled_, kOldWindowSize});
      if (const auto old = OverlapWithOldFile(old_position, length, oldSize_)) {
        pendingAdds_.push_back({old->oldPosition, old->length, filled_ + old->skipped});
      }
      if (!Fill(diff.first(length), PatchDetail::kAddFailed)) return false;
      diff = diff.subspan(length);
      old_position += length;
    }
    return true;
  }

  bool Copy(std::span<const uint8_t> extra) override { return Fill(extra, PatchDetail::kCopyFailed); }

  bool ShouldContinue() override { return !QuitRequested; }

  // Waits for the slice still being written, and returns the PatchDetail of the run that ended with `detail`. A slice
  // fails the step that handed it on even when its writing fails while a later step runs, and old bytes that could
  // not be read fail an add step, as they would had each step written its own bytes.
  int Finish(int detail) {
    AwaitWriting();
    return failedStep_ != PatchDetail::kNone ? failedStep_ : detail;
  }

 private:
  struct PendingAdd {
    int64_t oldPosition;
    size_t length;  // At most kOldWindowSize.
    size_t sliceOffset;

    int64_t OldEnd() const { return oldPosition + static_cast<int64_t>(length); }
  };

  // `step` is the PatchDetail of a failure of the step that gives these bytes.
  bool Fill(std::span<const uint8_t> bytes, int step) {
    while (!bytes.empty()) {
      const size_t length = std::min(bytes.size(), SliceCapacity() - filled_);
      std::copy_n(bytes.data(), length, Slice() + filled_);
      filled_ += length;
      bytes = bytes.subspan(length);
      if ((filled_ == SliceCapacity() || pendingAdds_.size() >= kMostPendingAdds) && !FinishSlice(step)) return false;
    }
    return true;
  }

  size_t SliceCapacity() const { return std::min(unwritten_, kSliceSize); }
  uint8_t* Slice() const { return slices_[current_].get(); }

  // Hands the slice on to be written and hashed while the other is filled. A failed write fails the step that fills
  // the next slice, or, for the last, the step that completes the file.
  bool FinishSlice(int step) {
    if (!AddOldBytes()) {
      failedStep_ = PatchDetail::kAddFailed;
      return false;
    }
    if (!AwaitWriting()) return false;
    writing_ = WriteAndHash(Slice(), filled_);
    writingStep_ = step;
    unwritten_ -= filled_;
    filled_ = 0;
    pendingAdds_.clear();
    // Without a second slice, and after the last, the writing must end before the work goes on.
    if (slices_[1]) {
      current_ = 1 - current_;
    } else if (!AwaitWriting()) {
      return false;
    }
    return unwritten_ == 0 ? AwaitWriting() : ShouldContinue();
  }

  bool AwaitWriting() {
    if (!writing_.valid() || writing_.get()) return true;
    failedStep_ = writingStep_;
    return false;
  }

  // Every slice is flushed, because the disk works for free while the next slice is being filled.
  std::future<bool> WriteAndHash(const uint8_t* bytes, size_t length) {
    return StartSideJob(length, [this, bytes, length] {
      std::future<void> hashed = StartSideJob(md5_ ? length : 0, [this, bytes, length] {
        if (md5_) md5_->Update(bytes, length);
      });
      const bool written = WriteBytes(newFile_, bytes, length) == length && ::FlushFileBuffers(newFile_);
      hashed.wait();
      return written;
    });
  }

  bool AddOldBytes() {
    std::ranges::sort(pendingAdds_, {}, &PendingAdd::oldPosition);
    for (auto add = pendingAdds_.begin(); add != pendingAdds_.end();) {
      const int64_t begin = add->oldPosition;
      const int64_t limit = begin + kOldWindowSize;
      int64_t end = begin;
      auto last = add;
      for (; last != pendingAdds_.end() && last->oldPosition <= end + kLargestGap && last->OldEnd() <= limit; ++last) {
        end = std::max(end, last->OldEnd());
      }
      if (!ReadExactlyAt(oldFile_, begin, oldWindow_.get(), end - begin)) return false;
      for (; add != last; ++add) {
        AddBytes(Slice() + add->sliceOffset, oldWindow_.get() + (add->oldPosition - begin), add->length);
      }
    }
    return true;
  }

  const HANDLE oldFile_;
  const int64_t oldSize_;
  const HANDLE newFile_;
  size_t unwritten_;  // Of the new file, the slice being filled included.
  MD5* const md5_;
  std::unique_ptr<uint8_t[]> slices_[2];
  size_t current_ = 0;
  size_t filled_ = 0;
  std::vector<PendingAdd> pendingAdds_;
  std::unique_ptr<uint8_t[]> oldWindow_;
  int writingStep_ = PatchDetail::kNone;  // Of the slice being written.
  int failedStep_ = PatchDetail::kNone;
  // Declared last, so that a slice still being written outlives it: its destructor waits for the writing.
  std::future<bool> writing_;
};

}  // namespace

int ApplyPatchStreamingA(const std::string& old_path, const std::string& new_path, const std::string& patch_path,
                         int& last_error, std::string* new_md5) {
  return ApplyPatchStreamingW(base::Utf8ToWide(old_path), base::Utf8ToWide(new_path), base::Utf8ToWide(patch_path),
                              last_error, new_md5);
}

int ApplyPatchStreamingW(const std::wstring& old_path, const std::wstring& new_path, const std::wstring& patch_path,
                         int& last_error, std::string* new_md5) {
  const NativePath patch_file_path(patch_path);
  base::ScopedHandle patch_file = OpenForReading(patch_file_path, kShareNothing);
  if (!patch_file) {
    last_error = static_cast<int>(::GetLastError());
    return PatchResult::kPatchUnreadable;
  }
  InflatedPatch patch;
  if (ReadPatchContainer(patch_file.get(), patch) != ContainerResult::kSuccess) return PatchResult::kPatchUnreadable;
  patch_file.reset();
  const std::optional<PatchHeader> header = ParsePatchHeader(patch.bytes());
  if (!header) return PatchResult::kBadHeader;

  const base::ScopedHandle old_file = OpenForReading(old_path, kShareNothing);
  const std::optional<int64_t> old_size = old_file ? SizeOfOpenFile(old_file.get()) : std::nullopt;
  if (!old_size) return PatchResult::kOldFileUnreadable;
  const base::ScopedHandle new_file = CreateForWriting(new_path);
  if (!new_file) return PatchResult::kNewFileNotCreated;
  return ApplyPatchStreaming(old_file.get(), *old_size, new_file.get(), header->newSize, patch.bytes(), last_error,
                             new_md5);
}

int ApplyPatchStreaming(HANDLE old_file, int64_t old_size, HANDLE new_file, int32_t new_size,
                        std::span<const uint8_t> patch, int& detail, std::string* new_md5) {
  detail = PatchDetail::kNone;
  std::optional<PatchHeader> header = ParsePatchHeader(patch);
  if (!header) return PatchResult::kBadHeaderInCore;
  if (header->diffStart > patch.size()) return PatchResult::kDiffBeyondPatch;
  if (header->extraStart > patch.size()) return PatchResult::kExtraBeyondPatch;
  header->newSize = std::max(new_size, 0);

  MD5 md5;
  SliceWriter writer(old_file, old_size, new_file, header->newSize, new_md5 ? &md5 : nullptr);
  if (const int result = writer.AllocateBuffers(); result != PatchResult::kSuccess) return result;
  detail = writer.Finish(RunPatch(patch, *header, writer));
  if (detail != PatchDetail::kNone) return PatchResult::kStopped;
  if (new_md5) *new_md5 = md5.HexDigest();
  return PatchResult::kSuccess;
}
