// The two appliers that rebuild a file from its old version and a ".patch" or ".pndiff" file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

// A patch does not say which old file it was made for, so success only means that it was well formed. Pass `new_md5`
// to get the digest of the bytes written, without reading them back; it is set on success only. On success the new
// file is on the disk, so that it may be renamed over the old one; after a failure it may exist partly written.

// Results of the streaming applier. The numbers reach users and telemetry.
namespace PatchResult {
inline constexpr int kSuccess = 0;
inline constexpr int kPatchUnreadable = -1;
inline constexpr int kBadHeader = -2;
inline constexpr int kOldFileUnreadable = -3;
inline constexpr int kNewFileNotCreated = -4;
inline constexpr int kBadHeaderInCore = -6;
inline constexpr int kDiffBeyondPatch = -8;
inline constexpr int kExtraBeyondPatch = -9;
inline constexpr int kNoMemoryForNewData = -10;
inline constexpr int kNoMemoryForOldData = -11;
inline constexpr int kStopped = -12;  // A PatchDetail tells why.
}  // namespace PatchResult

namespace PatchDetail {
inline constexpr int kNone = 0;
inline constexpr int kControlTruncated = -1;
inline constexpr int kBadLength = -2;
inline constexpr int kAddFailed = -3;
inline constexpr int kCopyBeyondNewSize = -4;
inline constexpr int kCopyFailed = -5;
inline constexpr int kQuitRequested = -6;
}  // namespace PatchDetail

// Holds the inflated patch and two bounded buffers, whatever the size of the files, and stops soon after QuitRequested
// is set. Returns a PatchResult. `last_error` gets the system error when the patch file does not open and a PatchDetail
// once both files are open; other failures leave it as it was.
int ApplyPatchStreamingA(const std::string& old_path, const std::string& new_path, const std::string& patch_path,
                         int& last_error, std::string* new_md5 = nullptr);
int ApplyPatchStreamingW(const std::wstring& old_path, const std::wstring& new_path, const std::wstring& patch_path,
                         int& last_error, std::string* new_md5 = nullptr);

// Its core: `patch` is already inflated, and `new_file` is written from its current position.
int ApplyPatchStreaming(HANDLE old_file, int64_t old_size, HANDLE new_file, int32_t new_size,
                        std::span<const uint8_t> patch, int& detail, std::string* new_md5 = nullptr);

// Holds the old file, the new file and the patch at once. Returns 0, or -1 with a diagnostic on standard output.
int ApplyPatchInMemoryA(const std::string& old_path, const std::string& new_path, const std::string& patch_path,
                        std::string* new_md5 = nullptr);
int ApplyPatchInMemoryW(const std::wstring& old_path, const std::wstring& new_path, const std::wstring& patch_path,
                        std::string* new_md5 = nullptr);

// Its core: `new_bytes` must have the size that the inflated `patch` announces.
int ApplyPatchInMemory(std::span<const uint8_t> old_bytes, std::span<uint8_t> new_bytes,
                       std::span<const uint8_t> patch);
