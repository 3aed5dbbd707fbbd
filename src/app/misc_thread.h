// The worker thread, which runs the update flow, the pre-download and every transfer.
#pragma once

#include "base/framework_thread.h"

class LauncherController;

class MiscThread final : public base::FrameworkThread {
 public:
  explicit MiscThread(LauncherController& controller);
  ~MiscThread() override;

 private:
  void Init() override;
  void Cleanup() override;
  void WorkerTick();

  LauncherController& controller_;
};
