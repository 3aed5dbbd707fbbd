// A download engine with a recording host, a local publisher and a scratch folder.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "services/download/downloader.h"
#include "support/publisher/publisher.h"
#include "support/temp_dir.h"

namespace test {

struct RecordingHost : DownloadHost {
  ServerOverrides GetServerOverrides() const override { return overrides; }
  SpeedLimit GetSpeedLimit(SpeedProfile profile) const override {
    return profile == SpeedProfile::kGame ? gameLimit : preDownloadLimit;
  }
  bool UseWebExtraParam() const override { return useWebExtraParam; }
  DownloadLog GetDownloadLog() const override { return log; }
  void SetDownloadLog(const DownloadLog& value) override { log = value; }
  void OnDownloadBytes(int64_t total, int64_t done) override { bytes.emplace_back(total, done); }
  void OnDownloadSpeed(int seconds_left, int64_t speed) override { speeds.emplace_back(seconds_left, speed); }
  void OnDownloadPaused(bool paused) override { events.push_back(paused ? "paused" : "running"); }
  void ReportDownloadStep(const std::string& step, const std::string& speed, const std::string& size) override {
    events.push_back(step + "|" + speed + "|" + size);
  }
  void ReportDownloadAction(const std::string& id, const std::string& name, const std::string& speed,
                            const std::string& size, const std::string& seconds) override {
    events.push_back(id + "|" + name + "|" + speed + "|" + size + "|" + seconds);
  }

  ServerOverrides overrides;
  SpeedLimit gameLimit;
  SpeedLimit preDownloadLimit;
  bool useWebExtraParam = false;
  DownloadLog log;
  std::vector<std::pair<int64_t, int64_t>> bytes;
  std::vector<std::pair<int, int64_t>> speeds;
  std::vector<std::string> events;
};

struct FileResult {
  int code;
  std::string path;
  std::string error{};

  bool operator==(const FileResult&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const FileResult& result) {
    return out << result.code << " " << result.path << " " << result.error;
  }
};

class DownloadFixture : public testing::Test {
 protected:
  static constexpr int kUser = 5;

  DownloadFixture();
  ~DownloadFixture() override { downloader_.Shutdown(); }

  // Starts the engine anew, on the publisher, and forgets earlier results, requests and faults.
  void Restart(const DownloadTimeouts& timeouts = {}, const DownloadNow& now = DownloadClock::now);
  void UseServers(std::vector<std::string> servers);

  // Queues `name` to be stored under the same name, with the size and the digest of `content`.
  void Add(const std::string& name, const std::string& content);
  void Add(const std::string& url_path, const std::string& local_name, const std::string& md5, size_t size);
  // Also puts it on the server.
  void Offer(const std::string& name, const std::string& content);

  [[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
  // Pumps until there are that many results.
  const std::vector<FileResult>& Results(size_t count = 1);

  std::string Local(const std::string& name) const { return folder_.Path("update/" + name); }
  int64_t LocalSize(const std::string& name) const;
  // The file is there, byte for byte, and has no resume file.
  testing::AssertionResult Holds(const std::string& name, const std::string& content) const;
  // Leaves an interrupted download on the disk, of which the first `done` bytes have arrived.
  void LeavePartial(const std::string& name, const std::string& content, int done);
  std::vector<std::string> Ranges(const std::string& match = "") const;
  std::string Trace() const { return ReadFile(folder_.Path("save/dltrace.log")); }

  TempDir folder_;
  ScopedWorkingDirectory workingDirectory_{folder_.Path()};
  Publisher publisher_;
  RecordingHost host_;
  Downloader downloader_;
  std::vector<FileResult> results_;
};

}  // namespace test
