// The applier that holds the old file, the new file and the patch in memory.
#include <algorithm>
#include <cstdio>
#include <memory>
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

class MemoryWriter final : public PatchSink {
 public:
  MemoryWriter(std::span<const uint8_t> old_bytes, uint8_t* new_bytes) : oldBytes_(old_bytes), next_(new_bytes) {}

  bool Add(std::span<const uint8_t> diff, int64_t old_position) override {
    uint8_t* const target = next_;
    Copy(diff);
    if (const auto old = OverlapWithOldFile(old_position, diff.size(), std::ssize(oldBytes_))) {
      AddBytes(target + old->skipped, oldBytes_.data() + old->oldPosition, old->length);
    }
    return true;
  }

  bool Copy(std::span<const uint8_t> extra) override {
    next_ = std::ranges::copy(extra, next_).out;
    return true;
  }

 private:
  const std::span<const uint8_t> oldBytes_;
  uint8_t* next_;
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

int WriteNewFile(const std::string& path, std::span<const uint8_t> bytes) {
  const base::ScopedHandle file = CreateForWriting(path);
  if (!file) return Fail("failed to write new file: " + path);
  const size_t written = WriteBytes(file.get(), bytes.data(), bytes.size());
  const bool whole = written == bytes.size();
  if (whole && ::FlushFileBuffers(file.get())) return kSuccess;
  const std::string sizes =
      whole || written == 0 ? "" : base::StringPrintf(", diff size(%zu:%zu)", written, bytes.size());
  return Fail("failed to write to new file: " + path + sizes);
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
  if (ApplyPatchInMemory({old_bytes.get(), old_size}, new_bytes, patch.bytes()) != kSuccess) return Fail(kCoreFailed);

  const std::string_view to_hash(reinterpret_cast<const char*>(new_bytes.data()), new_md5 ? new_bytes.size() : 0);
  auto hashing = StartSideJob(to_hash.size(), [to_hash] { return Md5Hex(to_hash); });
  if (WriteNewFile(new_path, new_bytes) != kSuccess) return kFailure;
  if (new_md5) *new_md5 = hashing.get();
  return kSuccess;
}

int ApplyPatchInMemoryW(const std::wstring& old_path, const std::wstring& new_path, const std::wstring& patch_path,
                        std::string* new_md5) {
  return ApplyPatchInMemoryA(base::WideToUtf8(old_path), base::WideToUtf8(new_path), base::WideToUtf8(patch_path),
                             new_md5);
}

int ApplyPatchInMemory(std::span<const uint8_t> old_bytes, std::span<uint8_t> new_bytes,
                       std::span<const uint8_t> patch) {
  const std::optional<PatchHeader> header = ParseHeaderOrComplain(patch, kUnnamedPatch);
  if (!header) return kFailure;
  if (header->newSize != std::ssize(new_bytes)) return Fail("Corrupt param of newsize\n");
  if (!CheckBlocksOrComplain(patch, *header)) return kFailure;
  MemoryWriter writer(old_bytes, new_bytes.data());
  return RunPatch(patch, *header, writer) == PatchDetail::kNone ? kSuccess : Fail(kCorruptPatch);
}
