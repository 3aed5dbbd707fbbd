// The outer layer of a patch file: the inflated size, the compressed size, and one zlib stream.
#include "services/patch/patch_container.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "base/scoped_handle.h"
#include "services/files/file_io.h"
#include "services/patch/page_warmer.h"

namespace {

constexpr int64_t kHeaderSize = 2 * sizeof(uint32_t);

// The compressed bytes pass through a buffer of this size and are never held whole.
constexpr size_t kReadSize = 256 << 10;

// The patch is inflated a step at a time, so that the warmer can keep ahead.
constexpr size_t kOutputStep = 1 << 20;

// No deflate stream expands by more than this.
constexpr uint64_t kLargestExpansion = 1032;

// A stream may give more than was announced: by this many bytes, or as many again. The surplus is not part of the
// patch.
constexpr uint64_t kSurplusAllowance = 1000;

// Inflates the next `compressed_size` bytes of the file into `patch`, whose length is on entry the room in its buffer.
ContainerResult Inflate(HANDLE file, uint32_t compressed_size, uint64_t inflated_limit, InflatedPatch& patch) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return ContainerResult::kInflateFailed;
  const base::Scoped<z_stream*, &inflateEnd> stream_owner(&stream);

  const auto input = std::make_unique_for_overwrite<uint8_t[]>(kReadSize);
  PageWarmer warmer(patch.buffer.get(), patch.length);
  uint8_t surplus[4096];
  size_t unread = compressed_size;
  uint64_t inflated = 0;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    if (stream.avail_in == 0 && unread > 0) {
      const size_t wanted = std::min(unread, kReadSize);
      const std::optional<size_t> read = ReadUpTo(file, input.get(), wanted);
      if (read != wanted) return read ? ContainerResult::kStreamTruncated : ContainerResult::kStreamUnreadable;
      unread -= wanted;
      stream.next_in = input.get();
      stream.avail_in = static_cast<uInt>(wanted);
    }
    const bool full = inflated >= patch.length;
    const auto room =
        static_cast<uInt>(full ? sizeof surplus : std::min<uint64_t>(patch.length - inflated, kOutputStep));
    if (!full) warmer.Reach(inflated + room);
    stream.next_out = full ? surplus : patch.buffer.get() + inflated;
    stream.avail_out = room;
    status = inflate(&stream, Z_NO_FLUSH);
    inflated += room - stream.avail_out;
    if ((status != Z_OK && status != Z_STREAM_END) || inflated > inflated_limit) return ContainerResult::kInflateFailed;
  }
  patch.length = std::min(patch.length, inflated);
  return ContainerResult::kSuccess;
}

}  // namespace

ContainerResult ReadPatchContainer(HANDLE file, InflatedPatch& patch) {
  uint32_t raw_size = 0;
  if (const auto read = ReadUpTo(file, &raw_size, sizeof raw_size); read != sizeof raw_size) {
    return read ? ContainerResult::kRawSizeTruncated : ContainerResult::kRawSizeUnreadable;
  }
  uint32_t compressed_size = 0;
  if (const auto read = ReadUpTo(file, &compressed_size, sizeof compressed_size); read != sizeof compressed_size) {
    return read ? ContainerResult::kCompressedSizeTruncated : ContainerResult::kCompressedSizeUnreadable;
  }
  const std::optional<int64_t> file_size = SizeOfOpenFile(file);
  if (!file_size) return ContainerResult::kStreamUnreadable;
  if (compressed_size > *file_size - kHeaderSize) return ContainerResult::kStreamTruncated;

  InflatedPatch inflated;
  inflated.length = std::min<uint64_t>(raw_size, compressed_size * kLargestExpansion);
  inflated.buffer = AllocateBytes(inflated.length);
  if (!inflated.buffer) return ContainerResult::kInflateFailed;
  const uint64_t inflated_limit = raw_size + std::max<uint64_t>(raw_size, kSurplusAllowance);
  const ContainerResult result = Inflate(file, compressed_size, inflated_limit, inflated);
  if (result == ContainerResult::kSuccess) patch = std::move(inflated);
  return result;
}
