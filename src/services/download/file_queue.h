// The files to download: which chunk goes next, what is tried again, and who is told. Private to this folder.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/download/download_host.h"
#include "services/download/server_cursor.h"
#include "services/download/transfer_pool.h"
#include "services/download/transfer_stats.h"

class FileQueue {
 public:
  struct Requester {
    std::string urlPath;
    FileDoneCallback onDone;
    SpeedCallback onSpeed;
    int user;
  };

  // `now` is the clock of the speed limit.
  FileQueue(DownloadHost& host, TransferStats& stats, const Timeouts& timeouts, const std::atomic<bool>& running,
            const DownloadNow& now);
  ~FileQueue();

  void AddFile(Requester requester, const std::string& local_path, const std::string& md5, int32_t size,
               const std::vector<std::string>& servers, ServerCursor cursor);
  void Pump();
  void CancelAll(SpeedProfile profile);
  void SetPaused(bool paused);
  // Takes the host's limit for the current profile.
  void UpdateSpeedLimit();

 private:
  struct Download;

  // One chunk of a download, and how far its retries have got.
  struct DownloadTask {
    std::shared_ptr<Download> download;
    size_t chunk;
    ServerCursor cursor;
  };

  struct Result {
    Requester requester;
    int code;
    std::string error;
  };

  bool JoinDownload(const Requester& requester, const std::string& local_path, const std::string& md5, int32_t size);
  bool IsAlreadyThere(PartialFile& file);
  void QueueChunks(const std::shared_ptr<Download>& download, ServerCursor cursor);

  void StartWave();
  bool StartTask(const DownloadTask& task, std::string& error);
  void ReportSpeeds();
  void SettleWave();
  void OnTransferDone(DownloadTask task, const ChunkTransfer::Outcome& outcome);
  void OnFileComplete(DownloadTask task);
  bool Retry(DownloadTask& task);
  void Conclude(Download& download, int code, const std::string& error = {});
  void DeliverResults();

  DownloadHost& host_;
  TransferStats& stats_;
  const std::atomic<bool>& running_;
  SpeedProfile profile_ = SpeedProfile::kGame;
  bool paused_ = false;

  // By local path. Downloads leave when they succeed.
  std::unordered_map<std::string, std::shared_ptr<Download>> downloads_;
  std::deque<DownloadTask> waiting_;
  // The task of each line of the pool.
  std::vector<DownloadTask> active_;
  // Callbacks may call back in, so they are put off until the lists are in order.
  std::deque<Result> results_;
  // Last, because its transfers write to the files above until they end.
  TransferPool pool_;
};
