// One-shot and repeating timers that run on the UI thread and die with their owner.
#include "ui/core/timer_manager.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <utility>

#include "base/message_window.h"

namespace ui {
namespace {

using std::chrono::milliseconds;

constexpr wchar_t kWindowClassName[] = L"UI_ANIMATION_TIMERMANAGER_H_";
constexpr UINT kPollMessage = WM_USER + 9999;

constexpr UINT kResolutionMs = 1;
constexpr milliseconds kFramePeriod{16};
constexpr milliseconds kSlowThreshold{1000};
// Wakes up just after the due time, not just before it.
constexpr milliseconds kSlowMargin{2};
// The longest that a multimedia timer accepts on every version of Windows.
constexpr milliseconds kLongestPeriod{60'000};

}  // namespace

TimerManager& TimerManager::GetInstance() {
  static TimerManager instance;
  return instance;
}

TimerManager::TimerManager() : messageWindow_(base::CreateMessageWindow(kWindowClassName, &WindowProc)) {}

TimerManager::~TimerManager() { SetWakeUpPeriod({}); }

bool TimerManager::AddCancelableTimer(std::weak_ptr<base::WeakFlag> flag, std::function<void()> callback,
                                      unsigned elapse_ms, int repeat_count) {
  // With no interval at all a repeating timer would keep one poll going for ever.
  const milliseconds interval{std::max(elapse_ms, 1u)};
  timers_.emplace(Now() + interval, Timer{std::move(flag), std::move(callback), interval, repeat_count});
  SetWakeUpPeriod(kFramePeriod);
  return true;
}

void TimerManager::Poll() {
  const TimePoint now = Now();
  while (!timers_.empty() && timers_.begin()->first <= now) {
    // Taken out first: the callback may add timers, or poll again from a modal loop.
    Timer timer = std::move(timers_.extract(timers_.begin()).mapped());
    if (timer.flag.expired()) continue;
    timer.callback();

    if (timer.repeatCount > 1) {
      --timer.repeatCount;
    } else if (timer.repeatCount != kRepeatForever) {
      continue;
    }
    const TimePoint due = now + timer.interval;
    timers_.emplace(due, std::move(timer));
  }
  SetWakeUpPeriod(ChooseWakeUpPeriod(now));
}

TimerManager::TimePoint TimerManager::Now() const { return clock_ ? clock_() : std::chrono::steady_clock::now(); }

size_t TimerManager::GetTimerCount() const {
  return std::ranges::count_if(timers_, [](const auto& entry) { return !entry.second.flag.expired(); });
}

LRESULT CALLBACK TimerManager::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kPollMessage) return ::DefWindowProcW(hwnd, message, wparam, lparam);
  TimerManager& manager = GetInstance();
  manager.pollPosted_ = false;
  manager.Poll();
  return 1;
}

// Runs on the multimedia timer's thread. One message at a time, so that a busy UI thread's queue does not fill up.
void CALLBACK TimerManager::OnWakeUp(UINT, UINT, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
  auto& manager = *reinterpret_cast<TimerManager*>(instance);
  if (manager.pollPosted_.exchange(true)) return;
  if (!::PostMessageW(manager.messageWindow_.get(), kPollMessage, 0, 0)) manager.pollPosted_ = false;
}

milliseconds TimerManager::ChooseWakeUpPeriod(TimePoint now) const {
  if (timers_.empty()) return {};
  const auto remaining = std::chrono::duration_cast<milliseconds>(timers_.begin()->first - now);
  return remaining < kSlowThreshold ? kFramePeriod : std::min(remaining + kSlowMargin, kLongestPeriod);
}

void TimerManager::SetWakeUpPeriod(milliseconds period) {
  if (period == wakeUpPeriod_) return;
  if (timerId_) ::timeKillEvent(std::exchange(timerId_, 0));
  if (period != milliseconds::zero()) {
    timerId_ = ::timeSetEvent(static_cast<UINT>(period.count()), kResolutionMs, &OnWakeUp,
                              reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
  }
  wakeUpPeriod_ = timerId_ ? period : milliseconds::zero();
}

}  // namespace ui
