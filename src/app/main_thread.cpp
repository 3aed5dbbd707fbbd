// The UI thread: starts the engine and the user interface, and ends them in order.
#include "app/main_thread.h"

#include <chrono>

#include "app/misc_thread.h"
#include "app/user_interface.h"
#include "base/string_util.h"
#include "base/thread_manager.h"
#include "engine/launcher_controller.h"
#include "services/download/downloader.h"

namespace {

constexpr std::chrono::milliseconds kUiTickPeriod{500};

}  // namespace

MainThread::MainThread(LauncherController& controller, UserInterface& ui)
    : FrameworkThread("MainThread"), controller_(controller), ui_(ui) {}

MainThread::~MainThread() = default;

void MainThread::Init() {
  controller_.Initialize();
  base::ThreadManager::RegisterThread(base::LauncherThreadId::kUi);
  // Returns once the worker takes tasks, so the windows can post to it from their first moment.
  miscThread_ = std::make_unique<MiscThread>(controller_);
  miscThread_->StartWithLoop(base::MessageLoopType::Default);

  controller_.OpenResourceZip();
  ui_.Startup(base::Utf8ToWide(controller_.settings().language), controller_.fontSetup());
  controller_.LoadCommonConfig();
  base::ThreadManager::PostRepeatedTask(base::LauncherThreadId::kUi, ToWeakCallback([this] { UiTick(); }),
                                        kUiTickPeriod);
  ui_.CreateMainWindow();
}

void MainThread::Cleanup() {
  ui_.Shutdown();
  controller_.SaveDownloadLog();
  // Otherwise the join would wait for whichever server the worker is talking to.
  controller_.downloader().Stop();
  miscThread_.reset();
  base::ThreadManager::UnregisterThread();
  controller_.StartPendingSelfUpdate();
}

void MainThread::UiTick() { controller_.PostToMainWindow(LauncherWindowMessage::UiTick); }
