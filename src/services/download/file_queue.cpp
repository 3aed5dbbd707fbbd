// The files to download: which chunk goes next, what is tried again, and who is told.
#include "services/download/file_queue.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/string_util.h"
#include "services/download/download_trace.h"
#include "services/download/url.h"
#include "services/files/file_digest.h"
#include "services/files/file_io.h"

namespace {

// The user's limit is in KB/s for the whole download, shared by the lines that run. Each KB/s comes to 1,020 bytes a
// second, not 1,024, as it did when each of the five lines had a fifth of it.
constexpr int64_t kBytesPerKilobyte = 5 * 204;
// Long enough for the rest between two ticks not to matter, short enough for a pause to feel immediate.
constexpr std::chrono::milliseconds kPumpSlice{50};
constexpr int kMaxIdleWaits = 6;
constexpr DWORD kTickModulus = 0x7fffffff;
constexpr char kMd5Error[] = "check md5 error";

std::string DescribeOpenFailure(const std::string& path) {
  const DWORD error = ::GetLastError();
  return base::StringPrintf("open:(%s) failed,errno:%lu", path.c_str(), error);
}

void Notify(const FileQueue::Requester& requester, int code, const std::string& error = {}) {
  if (requester.onDone) requester.onDone(requester.user, code, requester.urlPath, error);
}

void AddEmptyFile(const FileQueue::Requester& requester, const std::string& path, const std::string& md5) {
  // A map entry whose size is missing must not pass for an empty file.
  if (!md5.empty() && md5 != Md5Hex("")) return Notify(requester, TransferResult::kMd5Mismatch, kMd5Error);
  if (!CreateEmptyFile(path)) return Notify(requester, TransferResult::kFailed, DescribeOpenFailure(path));
  RemoveFile(ResumeFilePath(path));
  Notify(requester, TransferResult::kOk);
}

}  // namespace

struct FileQueue::Download {
  PartialFile file;
  std::vector<std::string> servers;
  // The first one's path is fetched. There are more when the same content was asked for under the same local name.
  std::vector<Requester> requesters;
  size_t chunksLeft = 0;
  bool failed = false;
  // A later request for the same local path has taken its place.
  bool replaced = false;

  const std::string& url_path() const { return requesters.front().urlPath; }
};

FileQueue::FileQueue(DownloadHost& host, TransferStats& stats, const Timeouts& timeouts,
                     const std::atomic<bool>& running, const DownloadNow& now)
    : host_(host),
      stats_(stats),
      running_(running),
      pool_(timeouts, running, now,
            {.onWritten = [&stats](size_t line, int64_t bytes) { stats.AddTransferredBytes(line, bytes); },
             .onEnded = [&stats](size_t line) { stats.EndTransfer(line); }}) {}

FileQueue::~FileQueue() = default;

void FileQueue::AddFile(Requester requester, const std::string& local_path, const std::string& md5, int32_t size,
                        const std::vector<std::string>& servers, ServerCursor cursor) {
  if (servers.empty()) return Notify(requester, TransferResult::kIncomplete, "DownloadFile URL is empty");
  if (JoinDownload(requester, local_path, md5, size)) return;
  if (size <= 0) return AddEmptyFile(requester, local_path, md5);

  PartialFile file(local_path, md5, size);
  if (!md5.empty() && IsAlreadyThere(file)) return Notify(requester, TransferResult::kOk);

  const auto download = std::make_shared<Download>(std::move(file), servers);
  download->requesters.push_back(std::move(requester));
  downloads_[local_path] = download;
  cursor.serverIndex = std::min(cursor.serverIndex, servers.size() - 1);
  QueueChunks(download, cursor);
}

void FileQueue::Pump() {
  const DownloadClock::time_point deadline = DownloadClock::now() + kPumpSlice;
  int idle_waits = 0;
  while (running_ && idle_waits < kMaxIdleWaits && DownloadClock::now() < deadline) {
    if (active_.empty()) {
      if (paused_ || waiting_.empty()) break;
      StartWave();
    } else {
      pool_.Drive();
      ReportSpeeds();
      if (pool_.IsWaveOver()) {
        SettleWave();
      } else if (!pool_.WaitForData()) {
        ++idle_waits;
      }
    }
    DeliverResults();
  }
  pool_.WriteBuffers();
}

void FileQueue::CancelAll(SpeedProfile profile) {
  pool_.EndWave();
  active_.clear();
  waiting_.clear();
  downloads_.clear();
  results_.clear();
  profile_ = profile;
}

void FileQueue::SetPaused(bool paused) {
  paused_ = paused;
  pool_.SetPaused(paused);
  if (!paused) return;
  // People pause before they switch the machine off.
  pool_.WriteBuffers();
  for (const DownloadTask& task : active_) task.download->file.SaveProgress();
}

void FileQueue::UpdateSpeedLimit() {
  const SpeedLimit limit = host_.GetSpeedLimit(profile_);
  const int64_t bytes_per_second = limit.enabled ? std::max(limit.kilobytesPerSecond, 0) * kBytesPerKilobyte : 0;
  pool_.SetSpeedLimit(bytes_per_second);
  stats_.SetSpeedLimit(bytes_per_second);
}

// Two downloads must never write to one file. The pre-download names files by their digest, so it asks for one file
// twice whenever two have the same content: those share a download. Any other earlier download of the path is dropped.
bool FileQueue::JoinDownload(const Requester& requester, const std::string& local_path, const std::string& md5,
                             int32_t size) {
  const auto found = downloads_.find(local_path);
  if (found == downloads_.end()) return false;
  Download& earlier = *found->second;
  if (!earlier.failed && !md5.empty() && earlier.file.md5() == md5 && earlier.file.size() == size) {
    earlier.requesters.push_back(requester);
    return true;
  }

  earlier.replaced = true;
  for (size_t line = 0; line < active_.size(); ++line) {
    if (active_[line].download.get() == &earlier) pool_.Abort(line);
  }
  earlier.file.Close();
  downloads_.erase(found);
  return false;
}

// Counts what the disk already holds of the file. True when that is all of it.
bool FileQueue::IsAlreadyThere(PartialFile& file) {
  if (file.Resume()) {
    stats_.AddExistingBytes(file.size() - file.BytesLeft());
    return false;
  }
  std::string actual_md5;
  int32_t actual_size = 0;
  if (!FileMd5Matches(file.path(), file.md5(), actual_md5, actual_size)) return false;
  RemoveFile(ResumeFilePath(file.path()));
  stats_.AddExistingBytes(actual_size);
  return true;
}

void FileQueue::QueueChunks(const std::shared_ptr<Download>& download, ServerCursor cursor) {
  download->chunksLeft = download->file.chunks().size();
  for (size_t chunk = 0; chunk < download->chunksLeft; ++chunk) waiting_.push_back({download, chunk, cursor});
}

void FileQueue::StartWave() {
  UpdateSpeedLimit();
  // Stops at the first failure to report: when no file opens, there may be thousands.
  while (running_ && !waiting_.empty() && active_.size() < TransferPool::kLineCount && results_.empty()) {
    DownloadTask task = std::move(waiting_.front());
    waiting_.pop_front();
    if (task.download->replaced) continue;
    std::string error;
    if (StartTask(task, error)) {
      active_.push_back(std::move(task));
    } else if (!Retry(task)) {
      Conclude(*task.download, TransferResult::kFailed, error);
    }
  }
}

bool FileQueue::StartTask(const DownloadTask& task, std::string& error) {
  Download& download = *task.download;
  if (!download.file.Open()) {
    error = DescribeOpenFailure(download.file.path());
    return false;
  }
  try {
    std::string url = JoinUrl(download.servers[task.cursor.serverIndex], EncodeUrlPath(download.url_path()));
    if (host_.UseWebExtraParam()) url += base::StringPrintf("?t=%lu", ::GetTickCount() % kTickModulus);
    pool_.Start({std::move(url), download.url_path(), &download.file, task.chunk});
    return true;
  } catch (const std::exception& exception) {
    error = exception.what();
    AppendTrace("start task failed:" + download.url_path() + ":" + error);
    return false;
  }
}

void FileQueue::ReportSpeeds() {
  for (size_t line = 0; line < active_.size() && running_; ++line) {
    const std::optional<double> speed = pool_.speed(line);
    const Requester& requester = active_[line].download->requesters.front();
    if (!speed || !requester.onSpeed) continue;
    stats_.SetCurrentFile(active_[line].download->file.path());
    // A copy, since the callback may cancel the download.
    SpeedCallback(requester.onSpeed)(requester.user, *speed);
  }
}

void FileQueue::SettleWave() {
  std::vector<DownloadTask> wave = std::exchange(active_, {});
  for (size_t line = 0; line < wave.size() && running_; ++line) {
    PartialFile& file = wave[line].download->file;
    // A large file stays open from wave to wave, which lets its digest keep up with the download.
    const bool goes_on = !waiting_.empty() && waiting_.front().download == wave[line].download;
    if (goes_on || file.BytesLeft() == 0) file.HashContiguousBytes();
    if (!goes_on) file.Close();
    if (!wave[line].download->replaced) OnTransferDone(wave[line], *pool_.outcome(line));
  }
  pool_.EndWave();
}

void FileQueue::OnTransferDone(DownloadTask task, const ChunkTransfer::Outcome& outcome) {
  Download& download = *task.download;
  const ChunkRecord chunk = download.file.chunks()[task.chunk];
  if (chunk.IsComplete()) {
    if (--download.chunksLeft == 0) OnFileComplete(std::move(task));
  } else if (outcome.interrupted) {
    waiting_.push_back(std::move(task));
  } else if (outcome.Succeeded()) {
    AppendTrace(base::StringPrintf("%s:%d<=%d", download.url_path().c_str(), chunk.begin, chunk.end));
    if (Retry(task)) return;
    Conclude(download, TransferResult::kIncomplete, base::StringPrintf("incomplete:%d-%d", chunk.begin, chunk.end));
  } else if (!Retry(task)) {
    AppendTrace(download.url_path() + ":" + outcome.Describe());
    Conclude(download, TransferResult::kTransferFailed, outcome.Describe());
  }
}

void FileQueue::OnFileComplete(DownloadTask task) {
  Download& download = *task.download;
  PartialFile& file = download.file;
  if (const std::string digest = file.Digest(); digest != file.md5()) {
    AppendTrace(download.url_path() + ":" + file.md5() + "!=" + digest);
    file.StartOver();
    if (!task.cursor.Advance(download.servers.size())) {
      return Conclude(download, TransferResult::kMd5Mismatch, kMd5Error);
    }
    stats_.AddDoneBytes(-file.size());
    return QueueChunks(task.download, task.cursor);
  }

  file.RemoveResumeFile();
  // Each requester has planned for the file's size.
  if (const int64_t others = std::ssize(download.requesters) - 1) stats_.AddDoneBytes(others * file.size());
  Conclude(download, TransferResult::kOk);
  downloads_.erase(file.path());
}

// Queues the task's next attempt. False when it has had its last.
bool FileQueue::Retry(DownloadTask& task) {
  if (!task.cursor.Advance(task.download->servers.size())) return false;
  waiting_.push_back(task);
  return true;
}

void FileQueue::Conclude(Download& download, int code, const std::string& error) {
  download.failed = code != TransferResult::kOk;
  for (const Requester& requester : download.requesters) results_.push_back({requester, code, error});
}

void FileQueue::DeliverResults() {
  while (running_ && !results_.empty()) {
    const Result result = std::move(results_.front());
    results_.pop_front();
    Notify(result.requester, result.code, result.error);
  }
}
