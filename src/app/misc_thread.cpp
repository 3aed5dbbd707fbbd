// The worker thread, which runs the update flow, the pre-download and every transfer.
#include "app/misc_thread.h"

#include <chrono>

#include "base/thread_manager.h"
#include "engine/launcher_controller.h"

namespace {

constexpr std::chrono::milliseconds kWorkerTickPeriod{2};

}  // namespace

MiscThread::MiscThread(LauncherController& controller) : FrameworkThread("MiscThread"), controller_(controller) {}

MiscThread::~MiscThread() { Stop(); }

void MiscThread::Init() {
  base::ThreadManager::RegisterThread(base::LauncherThreadId::kWorker);
  controller_.ResetVersionKeys();
  base::ThreadManager::PostRepeatedTask(base::LauncherThreadId::kWorker, ToWeakCallback([this] { WorkerTick(); }),
                                        kWorkerTickPeriod);
}

void MiscThread::Cleanup() {
  controller_.Shutdown();
  base::ThreadManager::UnregisterThread();
}

void MiscThread::WorkerTick() { controller_.Tick(); }
