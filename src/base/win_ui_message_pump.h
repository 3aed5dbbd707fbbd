// The pump that interleaves window messages with tasks.
#pragma once

#include <windows.h>

#include "base/scoped_handle.h"
#include "base/win_message_pump.h"

namespace base {

// Wake-ups and a timer go to a hidden window, so that tasks also run while Windows keeps the thread
// in a message loop of its own, as it does for a menu or while a window is dragged.
class WinUIMessagePump final : public WinMessagePump {
 public:
  static constexpr wchar_t kWindowClass[] = L"RavadedMessagePumpWindow";
  static constexpr UINT kWorkMessage = WM_USER + 1;
  // The code with which message filter hooks see the messages of this pump.
  static constexpr int kMessageFilterCode = 0x5001;

  explicit WinUIMessagePump(LoopClock& clock);
  ~WinUIMessagePump() override;

  void ScheduleDelayedWork(TimeTicks run_time) override;

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  bool PostWakeUp() override;
  bool ProcessNextEvent(bool tasks_may_remain) override;
  void WaitForWork(DWORD timeout_ms) override;
  bool RunDelayedWork() override;

  void ProcessMessage(const MSG& message, bool tasks_may_remain);
  void OnWorkMessage();
  void OnTimer();
  void RunWorkFromWindowProcedure();

  ScopedWindow window_;
};

}  // namespace base
