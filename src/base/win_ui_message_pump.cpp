// The pump that interleaves window messages with tasks.
#include "base/win_ui_message_pump.h"

#include <algorithm>

#include "base/message_window.h"

namespace base {
namespace {

constexpr UINT_PTR kTimerId = 1;

bool QueueHolds(UINT kinds) { return (HIWORD(::GetQueueStatus(kinds)) & kinds) != 0; }

bool TakeMessage(MSG& message, UINT only = 0) { return ::PeekMessageW(&message, nullptr, only, only, PM_REMOVE); }

// A child window of another thread shares its input queue with ours, which then reports mouse input
// that only the other thread can take.
bool OnlyForeignMouseInputIsQueued() {
  MSG message;
  return QueueHolds(QS_MOUSE) && !::PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
         !QueueHolds(QS_ALLINPUT & ~QS_MOUSE);
}

}  // namespace

WinUIMessagePump::WinUIMessagePump(LoopClock& clock)
    : WinMessagePump(clock), window_(CreateMessageWindow(kWindowClass, &WndProc)) {
  // The pump's address never travels in a message, since any process can send those.
  ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WinUIMessagePump::~WinUIMessagePump() { ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0); }

void WinUIMessagePump::ScheduleDelayedWork(TimeTicks run_time) {
  WinMessagePump::ScheduleDelayedWork(run_time);
  // The timer is coarse, but only foreign loops depend on it: ours waits for the exact time.
  const UINT delay = std::clamp<UINT>(GetCurrentDelay(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  ::SetTimer(window_.get(), kTimerId, delay, nullptr);
}

LRESULT CALLBACK WinUIMessagePump::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (auto* pump = reinterpret_cast<WinUIMessagePump*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
    if (message == kWorkMessage) pump->OnWorkMessage();
    if (message == WM_TIMER) pump->OnTimer();
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool WinUIMessagePump::PostWakeUp() { return ::PostMessageW(window_.get(), kWorkMessage, 0, 0); }

bool WinUIMessagePump::ProcessNextEvent(bool tasks_may_remain) {
  // Peeking handles sent messages without returning them, and they count as events too.
  const bool had_sent_messages = QueueHolds(QS_SENDMESSAGE);
  MSG message;
  if (!TakeMessage(message)) return had_sent_messages;

  if (message.hwnd == window_.get() && message.message == kWorkMessage) {
    // Posted messages outrank input, painting and timers. Taking a replacement before the next
    // wake-up can be posted keeps a stream of tasks from starving them.
    const bool replaced = TakeMessage(message);
    OnWakeUpTaken();
    if (!replaced) return false;
    tasks_may_remain = true;
  }
  ProcessMessage(message, tasks_may_remain);
  return true;
}

void WinUIMessagePump::WaitForWork(DWORD timeout_ms) {
  const DWORD result = ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (result == WAIT_OBJECT_0 && OnlyForeignMouseInputIsQueued()) {
    // The wait above would return at once again and again, so wait for something new.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, GetCurrentDelay(), QS_ALLINPUT, 0);
  }
}

bool WinUIMessagePump::RunDelayedWork() {
  if (!WinMessagePump::RunDelayedWork()) return false;
  if (!GetDelayedRunTime()) ::KillTimer(window_.get(), kTimerId);
  return true;
}

void WinUIMessagePump::ProcessMessage(const MSG& message, bool tasks_may_remain) {
  if (message.message == WM_QUIT) {
    Quit();
    ::PostQuitMessage(static_cast<int>(message.wParam));  // For the loops around this one.
    return;
  }
  // The message may start a foreign loop, in which only a wake-up gets the remaining tasks run.
  if (tasks_may_remain) ScheduleWork();

  MSG filtered = message;
  if (::CallMsgFilterW(&filtered, kMessageFilterCode)) return;
  if (Dispatcher* dispatcher = GetDispatcher()) {
    if (!dispatcher->Dispatch(filtered)) Quit();
  } else {
    ::TranslateMessage(&filtered);
    ::DispatchMessageW(&filtered);
  }
}

// Our own loop takes wake-ups off the queue itself, so this one was dispatched by a foreign loop.
void WinUIMessagePump::OnWorkMessage() {
  // Input is left for that loop to see: it may be the release of the button that ends a drag.
  MSG message;
  const bool replaced = GetDelegate() && (TakeMessage(message, WM_PAINT) || TakeMessage(message, WM_TIMER));
  OnWakeUpTaken();
  if (replaced) ProcessMessage(message, /*tasks_may_remain=*/true);
  RunWorkFromWindowProcedure();
}

void WinUIMessagePump::OnTimer() {
  ::KillTimer(window_.get(), kTimerId);
  RunWorkFromWindowProcedure();
}

// Takes one turn, and sees to it that the window is called again for whatever is left.
void WinUIMessagePump::RunWorkFromWindowProcedure() {
  if (!GetDelegate()) return;
  bool ran_task = GetDelegate()->DoWork();
  ran_task |= RunDelayedWork();
  if (ran_task) ScheduleWork();
  if (GetDelayedRunTime()) ScheduleDelayedWork(*GetDelayedRunTime());
}

}  // namespace base
