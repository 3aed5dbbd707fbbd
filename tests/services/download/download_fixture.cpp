// A download engine with a recording host, a local publisher and a scratch folder.
#include "download_fixture.h"

#include "services/download/resume_file.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"
#include "support/wait.h"

namespace test {

// The fixture joins a download engine to a publisher and a scratch folder, and lets tests drive it
// from their own thread. Files are queued with Add or Offer, their callbacks append to results_,
// and PumpUntil or Results pumps the engine until the awaited state is there. LeavePartial, Holds,
// LocalSize and Ranges prepare or inspect what the engine leaves on the disk and at the publisher.
DownloadFixture::DownloadFixture() {
  // The line is there so that a test that expects an empty trace also shows that Init clears the
  // old log.
  WriteFile(folder_.Path("save/dltrace.log"), "a line of an earlier run\n");
  Restart();
}

// Published files, local files and what host_ has recorded all survive this, which lets a test
// resume a download after a restart.
void DownloadFixture::Restart(const DownloadTimeouts& timeouts, const DownloadNow& now) {
  downloader_.Init(host_, timeouts, now);
  UseServers({publisher_.Url()});
  results_.clear();
  publisher_.ClearFaults();
  publisher_.ClearRequests();
}

// Files that are already queued keep the servers they were added with, so call this before Add.
void DownloadFixture::UseServers(std::vector<std::string> servers) {
  downloader_.SetCdnList(std::move(servers));
  downloader_.UseCdnServers();
}

void DownloadFixture::Add(const std::string& name, const std::string& content) {
  Add(name, name, Md5Hex(content), content.size());
}

void DownloadFixture::Add(const std::string& url_path, const std::string& local_name, const std::string& md5,
                          size_t size) {
  // The callbacks use the fixture after this method has returned. The fixture's destructor shuts
  // the engine down in its body, before results_ is destroyed.
  const auto on_done = [this](int user, int code, const std::string& path, const std::string& error) {
    EXPECT_EQ(user, kUser);
    results_.push_back({code, path, error});
  };
  const auto on_speed = [this](int, double speed) { downloader_.AddSpeedSample(speed); };
  downloader_.AddFile(url_path, Local(local_name), md5, static_cast<int>(size), on_done, on_speed, kUser);
}

void DownloadFixture::Offer(const std::string& name, const std::string& content) {
  publisher_.SetFile(name, content);
  Add(name, content);
}

bool DownloadFixture::PumpUntil(const std::function<bool()>& condition) {
  return WaitUntil([&] {
    // Pumping comes first, so the condition sees the outcome of at least one pump, and it runs
    // once for each.
    downloader_.Pump();
    return condition();
  });
}

const std::vector<FileResult>& DownloadFixture::Results(size_t count) {
  // A time-out fails the test but does not end it, and the list then holds fewer results than
  // asked for. It can also hold more.
  EXPECT_TRUE(PumpUntil([&] { return results_.size() >= count; }));
  return results_;
}

int64_t DownloadFixture::LocalSize(const std::string& name) const {
  const base::ScopedHandle file = OpenForReading(Local(name));
  // A missing file gives -1, which keeps it apart from an empty one.
  return file ? SizeOfOpenFile(file.get()).value_or(-1) : -1;
}

testing::AssertionResult DownloadFixture::Holds(const std::string& name, const std::string& content) const {
  if (PathExists(Local(name) + ".cfg")) return testing::AssertionFailure() << name << " has a resume file";
  if (!PathExists(Local(name)) || ReadFile(Local(name)) != content) {
    return testing::AssertionFailure() << name << " differs; its size is " << LocalSize(name);
  }
  return testing::AssertionSuccess();
}

void DownloadFixture::LeavePartial(const std::string& name, const std::string& content, int done) {
  WriteFile(Local(name), content.substr(0, done));
  // With 40,000 of 100,000 bytes done the record is {0, 40000, 99999}: the next byte to fetch and
  // the last one, inclusive.
  ASSERT_TRUE(WriteResumeFile(Local(name), Md5Hex(content), {{0, done, static_cast<int>(content.size()) - 1}}));
}

std::vector<std::string> DownloadFixture::Ranges(const std::string& match) const {
  std::vector<std::string> ranges;
  for (const Request& request : publisher_.Requests(match)) ranges.push_back(request.Header("range"));
  return ranges;
}

}  // namespace test
