// Chunks, and the "<file>.cfg" that lists those of a partial download that are still outstanding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kChunkSize = 32 << 20;

struct ChunkRecord {
  int32_t index = 0;
  int32_t begin = 0;  // The next byte to fetch.
  int32_t end = 0;    // Inclusive.

  bool IsComplete() const { return begin > end; }
  int32_t BytesLeft() const { return end - begin + 1; }
  bool operator==(const ChunkRecord&) const = default;
};

std::vector<ChunkRecord> SplitIntoChunks(int32_t file_size);

std::string ResumeFilePath(const std::string& local_path);

// Sets `chunks` to the outstanding ones; false when there is nothing to resume. A resume file that parses but does not
// describe a partial download of this content is deleted together with the partial file.
bool ReadResumeFile(const std::string& local_path, const std::string& md5, int32_t file_size,
                    std::vector<ChunkRecord>& chunks);

// Replaces the resume file by one that lists the incomplete ones of `chunks`.
bool WriteResumeFile(const std::string& local_path, const std::string& md5, const std::vector<ChunkRecord>& chunks);

bool ResumeFileMd5Matches(const std::string& local_path, const std::string& md5);

// Deletes the partial file and then, unless that would leave it looking complete, its resume file.
void RemovePartialDownload(const std::string& local_path);
