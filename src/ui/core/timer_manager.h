// One-shot and repeating timers that run on the UI thread and die with their owner.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "base/scoped_handle.h"
#include "base/weak_callback.h"

namespace ui {

// A multimedia timer wakes the UI thread through a message-only window: every 16 ms while something is due within a
// second, otherwise just once, and not at all when nothing is pending. UI thread only.
class TimerManager {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr int kRepeatForever = -1;

  static TimerManager& GetInstance();

  // Runs `callback` after `elapse_ms` (at least 1) and then at that interval, `repeat_count` times but at least once,
  // for as long as `flag` is alive.
  bool AddCancelableTimer(std::weak_ptr<base::WeakFlag> flag, std::function<void()> callback, unsigned elapse_ms,
                          int repeat_count);

  // Runs the timers that are due, each at most once.
  void Poll();

  // The time by which timers fall due. Animations measure their progress with it too.
  TimePoint Now() const;
  // An empty clock brings the system's back.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Cancelled timers do not count.
  size_t GetTimerCount() const;
  // How often the UI thread is being woken; zero when it is not.
  std::chrono::milliseconds GetWakeUpPeriod() const { return wakeUpPeriod_; }

 private:
  struct Timer {
    std::weak_ptr<base::WeakFlag> flag;
    std::function<void()> callback;
    std::chrono::milliseconds interval;
    int repeatCount;
  };

  TimerManager();
  ~TimerManager();

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static void CALLBACK OnWakeUp(UINT timer_id, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);

  std::chrono::milliseconds ChooseWakeUpPeriod(TimePoint now) const;
  void SetWakeUpPeriod(std::chrono::milliseconds period);

  std::multimap<TimePoint, Timer> timers_;  // By due time.
  Clock clock_;
  base::ScopedWindow messageWindow_;
  UINT timerId_ = 0;
  std::chrono::milliseconds wakeUpPeriod_{};
  std::atomic<bool> pollPosted_ = false;
};

}  // namespace ui
