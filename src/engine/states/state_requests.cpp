// How a state asks the download engine for something, and how the answer finds its way back.
#include "engine/states/state_requests.h"

#include "engine/launcher_controller.h"
#include "engine/states/pre_download_state.h"
#include "services/download/downloader.h"

namespace {

int TagOf(const State& state) { return static_cast<int>(state.GetType()); }

State* FindState(int tag) {
  const auto& controller = LauncherController::GetInstance();
  State* const states[] = {controller.currentState(), controller.preDownloadState()};
  for (State* state : states) {
    if (state && TagOf(*state) == tag) return state;
  }
  return nullptr;
}

void OnStateFileDone(int tag, int code, const std::string& url, const std::string& error) {
  if (State* state = FindState(tag)) state->OnFileDone(code, url, error);
}

void OnStateResponse(int tag, int code, const std::string& url, const char* body, int length,
                     const std::string& error) {
  if (State* state = FindState(tag)) state->OnResponse(code, url, {body, static_cast<size_t>(length)}, error);
}

void OnStateProbe(int tag, int code, const std::string& url, bool exists, const std::string& error) {
  if (State* state = FindState(tag)) state->OnProbe(code, url, exists, error);
}

void OnStateSpeed(int tag, double bytes_per_second) {
  if (State* state = FindState(tag)) state->OnSpeedSample(bytes_per_second);
}

}  // namespace

void RequestFromDirectory(const State& state, const std::string& path) {
  Downloader& downloader = LauncherController::GetInstance().downloader();
  downloader.UseDirectoryServers();
  downloader.GetMemory(path, "", OnStateResponse, TagOf(state));
}

void RequestFromCdn(const State& state, const std::string& path) {
  Downloader& downloader = LauncherController::GetInstance().downloader();
  downloader.UseCdnServers();
  downloader.GetMemory(path, "", OnStateResponse, TagOf(state));
}

bool ProbeCdn(const State& state, const std::string& path) {
  Downloader& downloader = LauncherController::GetInstance().downloader();
  downloader.UseCdnServers();
  return downloader.Probe(path, "", OnStateProbe, TagOf(state));
}

void QueueFile(const State& state, const std::string& request_path, const std::string& local_path,
               const VersionEntry& content) {
  LauncherController::GetInstance().downloader().AddFile(request_path, local_path, content.md5, content.size,
                                                         OnStateFileDone, OnStateSpeed, TagOf(state));
}
