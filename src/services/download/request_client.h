// Small requests whose answer the caller waits for, and the queue of reports.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "services/download/download_types.h"

// The operations are those of the Downloader. All of them give up, without a callback, once `running` is clear.
class RequestClient {
 public:
  RequestClient(const DownloadTimeouts& timeouts, std::string attribution_url, const std::atomic<bool>& running);

  // `servers` must not be empty.
  void GetMemory(const std::vector<std::string>& servers, const std::string& path, const std::string& body,
                 const ResponseCallback& callback, int user);
  void Probe(const std::vector<std::string>& servers, const std::string& path, const std::string& body,
             const ProbeCallback& callback, int user);
  void Get(const std::string& url, const std::string& body, const ResponseCallback& callback, int user);

  void PostJson(const std::string& body, const std::string& url);
  void QueueReport(const std::string& body, const std::string& url);
  void SendOneQueued();

 private:
  const DownloadTimeouts timeouts_;
  const std::string attributionUrl_;
  const std::atomic<bool>& running_;
  // By address. No list is empty.
  std::map<std::string, std::deque<std::string>> reportQueue_;
};
