// The UI thread: starts the engine and the user interface, and ends them in order.
#pragma once

#include <memory>

#include "base/framework_thread.h"

class LauncherController;
class MiscThread;
class UserInterface;

// Run it with RunOnCurrentThreadWithLoop and a UI loop.
class MainThread final : public base::FrameworkThread {
 public:
  MainThread(LauncherController& controller, UserInterface& ui);
  ~MainThread() override;

 private:
  void Init() override;
  void Cleanup() override;
  void UiTick();

  LauncherController& controller_;
  UserInterface& ui_;
  std::unique_ptr<MiscThread> miscThread_;
};
