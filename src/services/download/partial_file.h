// A file being downloaded: its chunks, its resume file and the running digest of its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/scoped_handle.h"
#include "services/download/resume_file.h"
#include "services/download/throttle.h"
#include "services/files/md5.h"

// Two things hold wherever the process is killed: an incomplete file has a resume file beside it, and that file claims
// no byte that is not on the disk. A file without an MD5 has no resume file.
class PartialFile {
 public:
  enum class WriteResult { kOk, kSeekFailed, kWriteFailed };

  // Touches nothing on the disk.
  PartialFile(std::string path, std::string md5, int32_t size);

  const std::string& path() const { return path_; }
  const std::string& md5() const { return md5_; }
  int32_t size() const { return size_; }
  // Complete chunks keep their place, so a position in this list stays valid until Resume or StartOver.
  const std::vector<ChunkRecord>& chunks() const { return chunks_; }
  HANDLE handle() const { return file_.get(); }
  int32_t BytesLeft() const;

  // Takes over the chunks of an earlier download. False when there is none to go on with.
  bool Resume();
  // Deletes what was downloaded.
  void StartOver();

  // Does nothing when the file is open. After a failure GetLastError tells why, as it does for Write.
  bool Open();
  // Writes the next bytes of a chunk. After a failure none of them count.
  WriteResult Write(size_t chunk, std::string_view bytes);
  // Puts the progress on the disk, as Write does by itself once a second.
  void SaveProgress();
  // Marks the file as complete.
  void RemoveResumeFile();
  // Brings the digest up to the first missing byte. Best done soon after writing, while the system's cache has it all.
  void HashContiguousBytes();
  // Saves the progress too.
  void Close();

  // The digest of the file; empty unless all of it has been hashed, which a file without an MD5 never is.
  std::string Digest();

 private:
  void ResetChunks();
  void ResetDigest();
  bool CutToSize();

  const std::string path_;
  const std::string md5_;
  const int32_t size_;
  std::vector<ChunkRecord> chunks_;
  base::ScopedHandle file_;
  bool hasResumeFile_ = false;
  bool unsaved_ = false;
  Throttle saveThrottle_;

  // Bytes that arrive in order are hashed on their way to the disk; only the others are read back. Nobody else
  // can write to the open file, so this is the digest of what the disk holds.
  MD5 hash_;
  int32_t hashedBytes_ = 0;
};

// Creates the file, or empties it. After a failure GetLastError tells why.
bool CreateEmptyFile(const std::string& path);
