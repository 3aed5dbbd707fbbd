// The front door of the download engine: files, small requests, reports and statistics.
#include "services/download/downloader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "server_addresses.h"
#include "services/download/curl_handle.h"
#include "services/download/download_trace.h"
#include "services/download/file_queue.h"
#include "services/download/request_client.h"
#include "services/download/resume_file.h"
#include "services/download/transfer_stats.h"
#include "services/download/url.h"

Downloader& Downloader::GetInstance() {
  static Downloader instance;
  return instance;
}

Downloader::Downloader() { InitializeCurl(); }

Downloader::~Downloader() = default;

void Downloader::Init(DownloadHost& host, const DownloadTimeouts& timeouts, const DownloadNow& now) {
  Shutdown();
  const ServerOverrides overrides = host.GetServerOverrides();
  directoryServers_ = overrides.gateUrls;
  if (directoryServers_.empty()) directoryServers_.assign(std::begin(kDirectoryServers), std::end(kDirectoryServers));
  trackUrl_ = overrides.trackUrl.empty() ? kTrackUrl : overrides.trackUrl;
  attributionUrl_ = overrides.attributionUrl.empty() ? kAttributionUrl : overrides.attributionUrl;

  host_ = &host;
  stats_ = std::make_unique<TransferStats>(host, now);
  files_ = std::make_unique<FileQueue>(host, *stats_, timeouts.file, running_, now);
  requests_ = std::make_unique<RequestClient>(timeouts, attributionUrl_, running_);
  ClearTrace();
  running_ = true;
}

void Downloader::Stop() { running_ = false; }

void Downloader::Shutdown() {
  Stop();
  CancelAll(SpeedProfile::kGame);
  requests_.reset();
  files_.reset();
  stats_.reset();
  host_ = nullptr;
  directoryServers_ = cdnServers_ = activeServers_ = {};
}

void Downloader::SetCdnList(std::vector<std::string> servers) {
  if (!host_) return;
  cdnServers_ = host_->GetServerOverrides().dlcUrls;
  if (cdnServers_.empty()) cdnServers_ = std::move(servers);
}

void Downloader::UseDirectoryServers() { activeServers_ = directoryServers_; }

void Downloader::UseCdnServers() { activeServers_ = cdnServers_; }

void Downloader::AddFile(const std::string& url_path, const std::string& local_path, const std::string& md5, int size,
                         FileDoneCallback on_done, SpeedCallback on_speed, int user, int attempt, int server_index) {
  if (!running_) return;
  files_->AddFile({url_path, std::move(on_done), std::move(on_speed), user}, local_path, md5, size, activeServers_,
                  {attempt, static_cast<size_t>(std::max(server_index, 0))});
}

void Downloader::SetTotalBytes(int64_t total) {
  if (stats_) stats_->SetTotalBytes(total);
}

void Downloader::Pump() {
  if (!running_) return;
  if (limitChanged_.exchange(false)) files_->UpdateSpeedLimit();
  files_->Pump();
  stats_->ReportWithheldBytes();
}

void Downloader::CancelAll(SpeedProfile profile) {
  profile_ = profile;
  if (!files_) return;
  files_->CancelAll(profile);
  SetPaused(false);
  stats_->Clear();
}

void Downloader::Pause() {
  if (!host_) return;
  SetPaused(true);
  host_->OnDownloadPaused(true);
  ReportSpeed("pause");
  ReportStats("15", "click_launch_pause_game", true);
}

void Downloader::Resume() {
  if (!host_) return;
  SetPaused(false);
  ResetStats();
  host_->ReportDownloadAction("16", "click_launch_continue_download_game", "", "", "");
  host_->OnDownloadPaused(false);
}

bool Downloader::IsPaused() const { return paused_; }

void Downloader::ApplySpeedLimit(SpeedProfile profile) {
  if (profile == profile_) limitChanged_ = true;
}

bool Downloader::ResumeFileMd5Matches(const std::string& local_path, const std::string& md5) {
  return ::ResumeFileMd5Matches(local_path, md5);
}

bool Downloader::GetMemory(const std::string& path, const std::string& body, const ResponseCallback& callback,
                           int user) {
  if (activeServers_.empty()) {
    if (callback)
      callback(user, TransferResult::kIncomplete, JoinUrl(path, body), "", 0, "DownloadMemory URL is empty");
    return false;
  }
  requests_->GetMemory(activeServers_, path, body, callback, user);
  return true;
}

bool Downloader::Probe(const std::string& path, const std::string& body, const ProbeCallback& callback, int user) {
  if (activeServers_.empty()) return false;
  requests_->Probe(activeServers_, path, body, callback, user);
  return true;
}

bool Downloader::Get(const std::string& url, const std::string& body, const ResponseCallback& callback, int user) {
  if (requests_) requests_->Get(url, body, callback, user);
  return true;
}

void Downloader::PostJson(const std::string& body, const std::string& url) {
  if (requests_) requests_->PostJson(body, url);
}

void Downloader::Report(const std::string& body, const std::string& url, bool send_now) {
  if (send_now) return PostJson(body, url);
  if (requests_) requests_->QueueReport(body, url);
}

void Downloader::SendOneQueued() {
  if (requests_) requests_->SendOneQueued();
}

void Downloader::AddSpeedSample(double /*bytes_per_second*/) {
  if (stats_) stats_->ShowSpeed();
}

void Downloader::ResetStats() {
  if (stats_) stats_->ResetStats();
}

void Downloader::ReportSpeed(const std::string& step) {
  if (stats_) stats_->ReportSpeed(step);
}

void Downloader::ReportStats(const std::string& action_id, const std::string& event_name, bool only_when_speed_known) {
  if (stats_) stats_->ReportStats(action_id, event_name, only_when_speed_known);
}

SpeedExtremes Downloader::GetSpeedExtremes() const { return stats_ ? stats_->extremes() : SpeedExtremes(); }

void Downloader::SetPaused(bool paused) {
  paused_ = paused;
  files_->SetPaused(paused);
  stats_->SetPaused(paused);
}
