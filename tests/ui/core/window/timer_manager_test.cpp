// Timers, by a clock that the test moves and by the real one.
#include "ui/core/timer_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/wait.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

// The manager is a singleton that other tests use too, so the fixture lends it a clock and must
// hand it back empty.
class TimerManagerTest : public testing::Test {
 protected:
  TimerManagerTest() {
    timers_.SetClock([this] { return now_; });
  }
  ~TimerManagerTest() override {
    // The order matters: the cancelled timers are dropped by a last poll, and the clock, which
    // reads a member of this fixture, is taken out before that member is gone.
    flag_.Cancel();
    Pass(1h);
    timers_.SetClock({});
  }

  void Add(char mark, unsigned elapse_ms, int count) {
    timers_.AddCancelableTimer(
        flag_.GetWeakFlag(), [this, mark] { fired_ += mark; }, elapse_ms, count);
  }
  // What fires in one poll after `time`.
  std::string Pass(std::chrono::milliseconds time) {
    now_ += time;
    timers_.Poll();
    return std::exchange(fired_, {});
  }

  TimerManager& timers_ = TimerManager::GetInstance();
  // Starts at the manager's own time, so the borrowed clock does not jump. It must stay below
  // `timers_`, which it is initialised from.
  TimerManager::TimePoint now_ = timers_.Now();
  base::WeakCallbackFlag flag_;
  std::string fired_;
};

TEST_F(TimerManagerTest, TimersFireInDueOrderAsOftenAsAsked) {
  Add('f', 30, TimerManager::kRepeatForever);
  Add('2', 20, 2);
  Add('1', 10, 1);
  // Counts of zero and below still fire once.
  Add('0', 10, 0);
  Add('n', 10, -5);
  EXPECT_EQ(Pass(9ms), "");
  // Timers due at the same moment fire in the order in which they were added.
  EXPECT_EQ(Pass(1ms), "10n");
  EXPECT_EQ(Pass(20ms), "2f");
  // '2' fired at 30 instead of 20, so its second turn is due at 50 and comes before 'f' at 60.
  EXPECT_EQ(Pass(30ms), "2f");
  EXPECT_EQ(Pass(30ms), "f");
}

TEST_F(TimerManagerTest, ALatePollFiresOnceAndCountsOnFromItself) {
  Add('a', 100, TimerManager::kRepeatForever);
  Add('z', 0, TimerManager::kRepeatForever);
  // Nine periods of 'a' have gone by, yet it fires once. Its next turn is 950 + 100 = 1050, which
  // is why 1049 is still too early.
  EXPECT_EQ(Pass(950ms), "za");
  EXPECT_EQ(Pass(99ms), "z");
  EXPECT_EQ(Pass(1ms), "az");
}

TEST_F(TimerManagerTest, ACallbackMayAddCancelAndPoll) {
  // Cancels its own timer while that runs, adds another on the same flag and polls from inside a
  // poll. 'a' is due at the same time but already cancelled, so it stays silent, and 'b' counts
  // its 10 ms from here.
  const auto replace_timers = [this] {
    flag_.Cancel();
    Add('b', 10, 1);
    timers_.Poll();
  };
  timers_.AddCancelableTimer(flag_.GetWeakFlag(), replace_timers, 10, TimerManager::kRepeatForever);
  Add('a', 10, 1);
  EXPECT_EQ(Pass(10ms), "");
  EXPECT_EQ(timers_.GetTimerCount(), 1u);
  EXPECT_EQ(Pass(10ms), "b");
}

TEST_F(TimerManagerTest, TheThreadIsWokenNoMoreOftenThanNeeded) {
  Add('a', 5000, 1);
  EXPECT_EQ(timers_.GetWakeUpPeriod(), 16ms);
  Pass(0ms);
  // With 5000 ms to wait the period is two more than the wait. With 999 ms left it is back at 16
  // ms.
  EXPECT_EQ(timers_.GetWakeUpPeriod(), 5002ms);
  Pass(4001ms);
  EXPECT_EQ(timers_.GetWakeUpPeriod(), 16ms);
  flag_.Cancel();
  EXPECT_EQ(Pass(999ms), "");
  EXPECT_EQ(timers_.GetWakeUpPeriod(), 0ms);
}

TEST_F(TimerManagerTest, ByTheRealClockTimersFireThroughTheMessageQueue) {
  timers_.SetClock({});
  const TimerManager::TimePoint start = timers_.Now();
  Add('a', 30, 2);
  ASSERT_TRUE(test::RunUntil([this] { return fired_ == "aa"; }));
  // Each of the two turns takes at least its 30 ms, as the second counts on from the first. There
  // is no upper limit, since a busy machine may be late.
  EXPECT_GE(timers_.Now() - start, 60ms);
}

}  // namespace
}  // namespace ui
