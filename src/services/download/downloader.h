// The front door of the download engine: files, small requests, reports and statistics.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/download/download_host.h"
#include "services/download/download_types.h"
#include "services/download/throttle.h"

class FileQueue;
class RequestClient;
class TransferStats;

// Everything runs on the worker unless it is marked "any thread". Before Init and after Shutdown nothing is sent.
// Callbacks run inside the call that caused them and may call anything but Init and Shutdown.
class Downloader {
 public:
  // The program's engine. Tests may make their own.
  static Downloader& GetInstance();

  Downloader();
  ~Downloader();

  // Starts the engine and empties the download trace. `host` must live until Shutdown, after
  // which Init may be called again. `now` is the clock of the speed limit and of the statistics.
  void Init(DownloadHost& host, const DownloadTimeouts& timeouts = {}, const DownloadNow& now = DownloadClock::now);
  // Any thread. Aborts whatever is in flight and silences its callbacks, so that the worker can be
  // joined without waiting for a server.
  void Stop();
  // Stops, cancels every transfer and discards the queued reports.
  void Shutdown();

  // Servers ---------------------------------------------------------------------------------------

  // Sets the content servers, unless the host overrides them.
  void SetCdnList(std::vector<std::string> servers);
  // Choose the servers of the following requests and files. Queued files keep the ones they have.
  void UseDirectoryServers();
  void UseCdnServers();

  // Files -----------------------------------------------------------------------------------------

  // Queues a file, resuming an earlier partial download of it. `url_path` is a plain path that is
  // not yet percent-encoded; `md5` may be empty. `on_done` may run before the call returns. It
  // reports success once, and failure once for every chunk that ran out of attempts.
  void AddFile(const std::string& url_path, const std::string& local_path, const std::string& md5, int size,
               FileDoneCallback on_done, SpeedCallback on_speed, int user, int attempt = 0, int server_index = 0);
  // Announces the planned total once the files are queued.
  void SetTotalBytes(int64_t total);
  // Drives the transfers for a short slice of time. Called by every worker tick.
  void Pump();
  // Drops every transfer without callbacks. Partial files stay on disk and can be resumed.
  void CancelAll(SpeedProfile profile);
  void Pause();
  void Resume();
  // Any thread.
  bool IsPaused() const;
  // Any thread, once the host gives the new limit. Says that the limit of `profile` has changed; the next Pump asks
  // the host for it.
  void ApplySpeedLimit(SpeedProfile profile);

  // Whether the resume file beside `local_path` belongs to the content `md5`.
  static bool ResumeFileMd5Matches(const std::string& local_path, const std::string& md5);

  // Synchronous requests --------------------------------------------------------------------------
  // A body turns the request into a POST. `path` may end in a query, so '?', '%' and '#' are
  // taken as they stand.

  // Fetches `path` from the chosen servers. False when there are none, which is reported as
  // kIncomplete. An answer that is not JSON succeeds, with the parser's complaint as error text.
  bool GetMemory(const std::string& path, const std::string& body, const ResponseCallback& callback, int user);
  // Asks the chosen servers, in order, whether `path` exists, and stops at the first that has it. A 404 moves on to
  // the next server, so the path is absent only when the last one says so. False, without callback, when there are
  // none.
  bool Probe(const std::string& path, const std::string& body, const ProbeCallback& callback, int user);
  // One short attempt at an absolute address.
  bool Get(const std::string& url, const std::string& body, const ResponseCallback& callback, int user);

  // Reports ---------------------------------------------------------------------------------------

  const std::string& GetTrackUrl() const { return trackUrl_; }
  const std::string& GetAttributionUrl() const { return attributionUrl_; }
  // Sends one report and ignores the outcome. For the attribution address, `body` is the query
  // of a GET.
  void PostJson(const std::string& body, const std::string& url);
  // Sends the report at once, or queues it for SendOneQueued.
  void Report(const std::string& body, const std::string& url, bool send_now);
  void SendOneQueued();

  // Statistics ------------------------------------------------------------------------------------

  // Takes what a SpeedCallback was given, and tells the host the overall speed once a second. That is the rate at
  // which the bytes of the whole download have arrived over the last second, not one made of the transfers' own
  // averages, which lag behind whenever the others of their wave start or end.
  void AddSpeedSample(double bytes_per_second);
  // Starts a new averaging period.
  void ResetStats();
  // Sends the average speed and the volume as a step event, if a speed is known.
  void ReportSpeed(const std::string& step);
  // Sends speed, volume and duration as an action, and adds them to the host's log.
  void ReportStats(const std::string& action_id, const std::string& event_name, bool only_when_speed_known);
  SpeedExtremes GetSpeedExtremes() const;

 private:
  void SetPaused(bool paused);

  std::atomic<bool> running_ = false;
  std::atomic<bool> paused_ = false;
  // Written by CancelAll on the worker and read by ApplySpeedLimit on any thread, which only decides whether the next
  // Pump takes the limit afresh. A reading that misses a switch of profile loses nothing: the switch comes before any
  // transfer of the new profile starts, and its first wave takes the limit from the host, which already has it.
  std::atomic<SpeedProfile> profile_ = SpeedProfile::kGame;
  std::atomic<bool> limitChanged_ = false;

  std::vector<std::string> directoryServers_;
  std::vector<std::string> cdnServers_;
  std::vector<std::string> activeServers_;
  std::string trackUrl_;
  std::string attributionUrl_;

  // Null before Init and after Shutdown.
  DownloadHost* host_ = nullptr;
  std::unique_ptr<TransferStats> stats_;
  std::unique_ptr<FileQueue> files_;
  std::unique_ptr<RequestClient> requests_;
};
