// Runs the real engine on its real threads, in a scratch launcher folder.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/launcher_controller.h"
#include "support/engine/test_front_end.h"
#include "support/publisher/publisher.h"
#include "support/temp_dir.h"

namespace test {

// One at a time: the launcher folder is the working directory for as long as it lives. Stop and
// Start again make a new run of the launcher over the same files, with a fresh controller.
class EngineHarness {
 public:
  // Every server is dead until UsePublisher. The drives have plenty of room, and the settings
  // name GamePath() as the game folder, which does not exist yet.
  EngineHarness();
  explicit EngineHarness(const Publisher& publisher);
  ~EngineHarness();

  // These two count from the next Start.
  void UsePublisher(const Publisher& publisher);
  EngineOptions& options() { return options_; }

  std::string LauncherPath(std::string_view relative = {}) const;
  std::string GamePath(std::string_view relative = {}) const;

  // Returns once the main window exists and the launcher phase has begun.
  void Start();
  // Exits as the user would, if the engine has not closed its window itself, and joins the threads.
  void Stop();

  // Valid from Start until the next Start.
  LauncherController& controller() { return *controller_; }
  TestFrontEnd& frontEnd() { return frontEnd_; }

  // These wait until `task` has run, and so until everything posted before it has.
  static void RunOnUi(const std::function<void()>& task);
  static void RunOnWorker(const std::function<void()>& task);
  // Lets what has been posted so far reach the worker, and what that posts reach the window.
  static void Flush();

  // Waits, after the commands given so far, until the flow rests and the window has heard of it.
  // Returns kEnterGame or kException, or the state it was stuck in.
  StateId WaitForRest();

  // The engine's tick count stands still unless the test moves it.
  void SetTickCount(uint32_t milliseconds) { tickCount_ = milliseconds; }
  void AdvanceTickCount(std::chrono::milliseconds time) { tickCount_ += static_cast<uint32_t>(time.count()); }
  void SetFreeSpace(uint64_t bytes) { freeSpace_ = bytes; }

 private:
  TempDir root_;
  std::unique_ptr<ScopedWorkingDirectory> workingDirectory_;
  std::atomic<uint32_t> tickCount_ = 1000;
  std::atomic<uint64_t> freeSpace_ = uint64_t{100} << 30;
  EngineOptions options_;
  TestFrontEnd frontEnd_;
  std::unique_ptr<LauncherController> controller_;
  std::thread uiThread_;
};

}  // namespace test
