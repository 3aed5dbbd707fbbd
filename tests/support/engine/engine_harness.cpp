// Runs the real engine on its real threads, in a scratch launcher folder.
#include "support/engine/engine_harness.h"

#include <gtest/gtest.h>

#include <future>

#include "app/main_thread.h"
#include "engine/engine_threads.h"
#include "services/files/json.h"
#include "services/system/quit_requested.h"
#include "support/wait.h"

namespace test {
namespace {

// Also returns when the thread has ended, which destroys the task and with it the promise.
void RunAndWait(bool (*post)(base::Task), const std::function<void()>& task) {
  auto done = std::make_shared<std::promise<void>>();
  const std::future<void> finished = done->get_future();
  // The move leaves the task as the promise's only owner. If a copy stayed here, a task destroyed
  // without running would leave the wait below hanging. `task` may be captured by reference
  // because this function outlasts its use.
  post([&task, done = std::move(done)] {
    task();
    done->set_value();
  });
  // Not get(), which would throw if the promise was destroyed unfulfilled.
  finished.wait();
}

// "launcher" and "save/EnvConfig.json" give "launcher/save/EnvConfig.json"; without a relative
// part no slash is added.
std::string Below(const std::string& folder, std::string_view relative) {
  return relative.empty() ? folder : folder + "/" + std::string(relative);
}

}  // namespace

EngineHarness::EngineHarness() {
  Json::Value settings;
  settings["gamePath"] = GamePath();
  WriteFile(LauncherPath("save/EnvConfig.json"), ToIndentedJson(settings));
  workingDirectory_ = std::make_unique<ScopedWorkingDirectory>(LauncherPath());

  const std::string nobody = DeadServerUrl();
  options_.servers = {{nobody}, {}, nobody + "track", nobody + "attribution"};
  options_.publicIpUrl = nobody;
  // Reads an atomic, as the test may move the count while the engine's threads ask for it.
  options_.tickCount = [this] { return tickCount_.load(); };
  options_.freeSpace = [this](const std::wstring&) { return freeSpace_.load(); };
  options_.openUrl = [](HWND, const std::wstring&) {};
}

EngineHarness::EngineHarness(const Publisher& publisher) : EngineHarness() { UsePublisher(publisher); }

// Joins the UI thread first; destroying a std::thread that is still joinable would end the
// process.
EngineHarness::~EngineHarness() { Stop(); }

void EngineHarness::UsePublisher(const Publisher& publisher) {
  options_.servers = {{publisher.DirectoryUrl()}, {}, publisher.TrackUrl(), publisher.AttributionUrl()};
  options_.publicIpUrl = publisher.PublicIpUrl();
}

std::string EngineHarness::LauncherPath(std::string_view relative) const {
  return root_.Path(Below("launcher", relative));
}

std::string EngineHarness::GamePath(std::string_view relative) const {
  return root_.Path(Below("Ostrevain Game", relative));
}

void EngineHarness::Start() {
  Stop();
  // Destroys the old controller before the next is built, so that two never exist at once.
  controller_.reset();
  controller_ = std::make_unique<LauncherController>(frontEnd_, options_);
  uiThread_ = std::thread(
      [this] { MainThread(*controller_, frontEnd_).RunOnCurrentThreadWithLoop(base::MessageLoopType::UI); });
  // The window is tested first, and a timeout fails the test without ending it.
  EXPECT_TRUE(
      WaitUntil([this] { return controller_->mainWindow() && controller_->Snapshot().stateId != StateId::kNone; }));
}

void EngineHarness::Stop() {
  // Makes a second Stop, or one before any Start, do nothing.
  if (!uiThread_.joinable()) return;
  QuitRequested = true;
  PostToUi([this] { frontEnd_.CloseMainWindow(); });
  uiThread_.join();
  // Cleared only after the join, so the ending run still sees the request and the next one does
  // not.
  QuitRequested = false;
}

void EngineHarness::RunOnUi(const std::function<void()>& task) { RunAndWait(PostToUi, task); }

void EngineHarness::RunOnWorker(const std::function<void()>& task) { RunAndWait(PostToWorker, task); }

// Follows one round trip: window to worker and back. Work that posts further rounds needs more
// than this.
void EngineHarness::Flush() {
  RunOnUi([] {});
  RunOnWorker([] {});
  RunOnUi([] {});
}

StateId EngineHarness::WaitForRest() {
  // Without this, the state from before the latest commands could pass for rest.
  Flush();
  StateId id = StateId::kNone;
  // The state is stored at each poll, so after a timeout the last one seen is returned.
  EXPECT_TRUE(WaitUntil([&] { return !IsBusy(id = controller_->Snapshot().stateId); }));
  Flush();
  return id;
}

}  // namespace test
