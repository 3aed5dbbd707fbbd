// A file being downloaded: its chunks, its resume file and the running digest of its bytes.
#include "services/download/partial_file.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "services/files/directories.h"
#include "services/files/file_io.h"

namespace {

constexpr int32_t kReadBackSize = 1 << 20;

bool Seek(HANDLE file, int32_t position) {
  return ::SetFilePointerEx(file, LARGE_INTEGER{.QuadPart = position}, nullptr, FILE_BEGIN);
}

// Nearly every file goes into a folder that exists, so the folder is only made once `create` has failed without it.
template <typename Create>
bool CreateInFolder(const std::string& path, Create create) {
  if (create()) return true;
  MakeParentDirs(path);
  return create();
}

}  // namespace

PartialFile::PartialFile(std::string path, std::string md5, int32_t size)
    : path_(std::move(path)), md5_(std::move(md5)), size_(size) {
  ResetChunks();
}

int32_t PartialFile::BytesLeft() const {
  int32_t left = 0;
  for (const ChunkRecord& chunk : chunks_) left += chunk.BytesLeft();
  return left;
}

bool PartialFile::Resume() {
  std::vector<ChunkRecord> outstanding;
  hasResumeFile_ = ReadResumeFile(path_, md5_, size_, outstanding);
  if (hasResumeFile_) chunks_ = std::move(outstanding);
  return hasResumeFile_;
}

void PartialFile::StartOver() {
  file_.reset();
  RemovePartialDownload(path_);
  ResetChunks();
  hasResumeFile_ = unsaved_ = false;
  ResetDigest();
}

bool PartialFile::Open() {
  if (file_) return true;
  if (!md5_.empty() && !hasResumeFile_) {
    hasResumeFile_ = CreateInFolder(path_, [this] { return WriteResumeFile(path_, md5_, chunks_); });
    if (!hasResumeFile_) return false;
  }
  if (!CreateInFolder(path_, [this] { return static_cast<bool>(file_ = OpenForUpdating(path_)); })) return false;
  if (!CutToSize()) {
    const DWORD error = ::GetLastError();
    file_.reset();
    ::SetLastError(error);
    return false;
  }
  saveThrottle_.Restart(DownloadClock::now());
  return true;
}

PartialFile::WriteResult PartialFile::Write(size_t chunk, std::string_view bytes) {
  ChunkRecord& record = chunks_[chunk];
  if (!Seek(file_.get(), record.begin)) return WriteResult::kSeekFailed;
  if (WriteBytes(file_.get(), bytes.data(), bytes.size()) != bytes.size()) return WriteResult::kWriteFailed;

  const auto length = static_cast<int32_t>(bytes.size());
  if (!md5_.empty() && record.begin == hashedBytes_) {
    hash_.Update(bytes.data(), bytes.size());
    hashedBytes_ += length;
  }
  record.begin += length;
  unsaved_ = true;
  if (saveThrottle_.Pass(DownloadClock::now())) SaveProgress();
  return WriteResult::kOk;
}

void PartialFile::SaveProgress() {
  if (!std::exchange(unsaved_, false)) return;
  // Bytes that may not have reached the disk are neither claimed nor taken on trust.
  if (!::FlushFileBuffers(file_.get())) return ResetDigest();
  if (!hasResumeFile_) return;
  // A list without chunks would condemn the file at the next start. So a finished file loses its list, even while its
  // wave goes on, or keeps the older one until its digest is known.
  if (BytesLeft() > 0) {
    WriteResumeFile(path_, md5_, chunks_);
  } else if (Digest() == md5_) {
    RemoveResumeFile();
  }
}

void PartialFile::RemoveResumeFile() {
  if (hasResumeFile_) hasResumeFile_ = !RemoveFile(ResumeFilePath(path_));
}

void PartialFile::Close() {
  SaveProgress();
  file_.reset();
  // Anything may happen to the file before it is opened again.
  if (BytesLeft() > 0) ResetDigest();
}

std::string PartialFile::Digest() { return hashedBytes_ == size_ ? hash_.HexDigest() : std::string(); }

void PartialFile::ResetChunks() {
  chunks_ = md5_.empty() ? std::vector<ChunkRecord>{{0, 0, size_ - 1}} : SplitIntoChunks(size_);
}

void PartialFile::ResetDigest() {
  hash_.Init();
  hashedBytes_ = 0;
}

// The tail of an older, longer file would escape the digest.
bool PartialFile::CutToSize() {
  const std::optional<int64_t> length = SizeOfOpenFile(file_.get());
  return length && (*length <= size_ || (Seek(file_.get(), size_) && ::SetEndOfFile(file_.get())));
}

void PartialFile::HashContiguousBytes() {
  int32_t contiguous = size_;
  for (const ChunkRecord& chunk : chunks_) {
    if (!chunk.IsComplete()) contiguous = std::min(contiguous, chunk.begin);
  }
  if (!file_ || md5_.empty() || hashedBytes_ >= contiguous) return;

  const auto buffer = std::make_unique_for_overwrite<char[]>(std::min(kReadBackSize, contiguous - hashedBytes_));
  while (hashedBytes_ < contiguous) {
    const int32_t length = std::min(kReadBackSize, contiguous - hashedBytes_);
    if (!ReadExactlyAt(file_.get(), hashedBytes_, buffer.get(), length)) return;
    hash_.Update(buffer.get(), length);
    hashedBytes_ += length;
  }
}

bool CreateEmptyFile(const std::string& path) {
  return CreateInFolder(path, [&] { return static_cast<bool>(CreateForWriting(path)); });
}
