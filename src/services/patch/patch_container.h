// The outer layer of a patch file: the inflated size, the compressed size, and one zlib stream.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

enum class ContainerResult {
  kSuccess = 1,
  kRawSizeUnreadable = -1,
  kRawSizeTruncated = -2,
  kCompressedSizeUnreadable = -3,
  kCompressedSizeTruncated = -4,
  kStreamUnreadable = -5,
  kStreamTruncated = -6,
  kInflateFailed = -7,
};

struct InflatedPatch {
  std::unique_ptr<uint8_t[]> buffer;
  size_t length = 0;

  std::span<const uint8_t> bytes() const { return {buffer.get(), length}; }
};

// Reads the container from a newly opened file. The patch's length is the announced size, or the bytes that the stream
// really gave when those are fewer. `patch` is untouched on failure.
ContainerResult ReadPatchContainer(HANDLE file, InflatedPatch& patch);
