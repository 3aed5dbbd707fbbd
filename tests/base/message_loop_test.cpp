// The rules that hold for every kind of message loop, on a clock that the test moves.
#include "base/message_loop.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <mmsystem.h>

#include <string>

#include "base/io_message_loop.h"
#include "base/thread_manager.h"
#include "base/ui_message_loop.h"

namespace base {
namespace {

using namespace std::chrono_literals;

constexpr LauncherThreadId kId = LauncherThreadId::kWorker;

template <typename Loop>
class MessageLoopTest : public testing::Test {
 protected:
  Task Log(char entry) {
    return [this, entry] { log_ += entry; };
  }

  // What has run by the time that the clock has moved on.
  std::string Advance(std::chrono::milliseconds time) {
    counter_ += time.count();
    loop_->RunUntilIdle();
    return std::exchange(log_, {});
  }

  uint32_t counter_ = 0;
  LoopClock clock_{[this] { return counter_; }};
  std::string log_;
  std::optional<Loop> loop_{std::in_place, clock_};
};

using LoopTypes = testing::Types<MessageLoop, UIMessageLoop, IOMessageLoop>;
TYPED_TEST_SUITE(MessageLoopTest, LoopTypes);

TYPED_TEST(MessageLoopTest, QuitLetsQueuedTasksRunButWaitsForNoDelayedOne) {
  MessageLoop& loop = *this->loop_;
  loop.PostTask([&] {
    loop.Quit();
    loop.PostTask(this->Log('c'));
  });
  loop.PostTask(this->Log('a'));
  loop.PostTask(nullptr);
  loop.PostNonNestableTask(this->Log('b'));
  loop.PostDelayedTask(this->Log('d'), 1h);
  loop.Run();
  EXPECT_EQ(this->log_, "abc");
}

TYPED_TEST(MessageLoopTest, DelayedTasksRunByTimeThenByOrderAndNeverEarly) {
  MessageLoop& loop = *this->loop_;
  loop.PostDelayedTask(this->Log('z'), 30ms);
  for (char entry : std::string("bcdefg")) loop.PostDelayedTask(this->Log(entry), 20ms);
  loop.PostDelayedTask(this->Log('a'), 500us);
  loop.PostDelayedTask(this->Log('-'), -5ms);

  EXPECT_EQ(this->Advance(0ms), "-");
  EXPECT_EQ(this->Advance(19ms), "a");
  EXPECT_EQ(this->Advance(1ms), "bcdefg");
  EXPECT_EQ(this->Advance(1h), "z");
}

TYPED_TEST(MessageLoopTest, DelaysHoldAcrossTheWrapOfTheCounter) {
  this->counter_ = UINT32_MAX - 9;
  this->loop_->PostDelayedTask(this->Log('a'), 5ms);
  this->loop_->PostDelayedTask(this->Log('b'), 20ms);
  EXPECT_EQ(this->Advance(4ms), "");
  EXPECT_EQ(this->Advance(15ms), "a");
  EXPECT_EQ(this->Advance(1ms), "b");
}

TYPED_TEST(MessageLoopTest, ANestedRunDefersNonNestableTasks) {
  MessageLoop& loop = *this->loop_;
  loop.PostTask([&] {
    loop.PostNonNestableTask(this->Log('x'));
    loop.PostNonNestableDelayedTask(this->Log('y'), 1ms);
    loop.PostDelayedTask([&] { loop.Quit(); }, 1ms);
    loop.PostTask(this->Log('a'));
    ++this->counter_;
    this->log_ += '(';
    loop.Run();
    this->log_ += ')';
  });
  EXPECT_EQ(this->Advance(0ms), "(a)xy");
}

TYPED_TEST(MessageLoopTest, ATaskWhoseOwnerDiedInTheQueueIsSkipped) {
  auto owner = std::make_unique<SupportWeakCallback>();
  this->loop_->PostTask(owner->ToWeakCallback(this->Log('a')));
  this->loop_->PostTask([&] { owner.reset(); });
  this->loop_->PostTask(owner->ToWeakCallback(this->Log('b')));
  EXPECT_EQ(this->Advance(0ms), "a");
}

TYPED_TEST(MessageLoopTest, ARepeatedTaskWaitsItsDelayFromTheEndOfEachRun) {
  ASSERT_TRUE(ThreadManager::RegisterThread(kId));
  WeakCallbackFlag owner;
  const auto slow_task = owner.ToWeakCallback([this] {
    this->log_ += 'r';
    this->counter_ += 7;
  });
  ThreadManager::PostRepeatedTask(kId, slow_task, 10ms, 2);
  ThreadManager::PostRepeatedTask(kId, owner.ToWeakCallback(this->Log('0')), 10ms, 0);

  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(this->Advance(9ms), "");
    EXPECT_EQ(this->Advance(1ms), "r");
  }
  EXPECT_EQ(this->Advance(1h), "");
}

TYPED_TEST(MessageLoopTest, AnEndlessTaskEndsWithItsOwner) {
  ASSERT_TRUE(ThreadManager::RegisterThread(kId));
  WeakCallbackFlag owner;
  const auto captured = std::make_shared<int>();
  ThreadManager::PostRepeatedTask(kId, owner.ToWeakCallback([this, captured] { this->log_ += 'r'; }), 2ms);
  for (int run = 0; run < 5; ++run) EXPECT_EQ(this->Advance(1s), "r");

  owner.Cancel();
  EXPECT_EQ(this->Advance(1s), "");
  EXPECT_EQ(captured.use_count(), 1);
}

TYPED_TEST(MessageLoopTest, TheEndOfTheLoopDropsItsTasksAndRefusesNewOnes) {
  const std::shared_ptr<MessageLoopProxy> proxy = this->loop_->GetProxy();
  const auto captured = std::make_shared<int>();
  const Task task = [this, captured] { this->log_ += 'x'; };
  EXPECT_TRUE(proxy->PostDelayedTask(task, 1h));
  this->Advance(0ms);
  EXPECT_TRUE(proxy->PostTask(task));
  EXPECT_TRUE(proxy->IsOnTargetThread());

  this->loop_.reset();
  EXPECT_EQ(MessageLoop::Current(), nullptr);
  EXPECT_FALSE(proxy->IsOnTargetThread());
  EXPECT_FALSE(proxy->PostTask(task));
  EXPECT_FALSE(proxy->PostDelayedTask(task, 1ms));
  EXPECT_FALSE(proxy->PostNonNestableTask(task));
  EXPECT_FALSE(proxy->PostNonNestableDelayedTask(task, 1ms));
  EXPECT_EQ(this->log_, "");
  EXPECT_EQ(captured.use_count(), 2);
}

// Posts a task whose destruction posts another like it.
void PostUndyingTask(const std::shared_ptr<MessageLoopProxy>& proxy, int& generations) {
  if (!proxy->IsAttached()) return;
  ++generations;
  const auto repost = [proxy, &generations](void*) { PostUndyingTask(proxy, generations); };
  proxy->PostTask([on_destruction = std::shared_ptr<void>(nullptr, repost)] {});
}

TYPED_TEST(MessageLoopTest, EndsEvenIfDyingTasksKeepPosting) {
  int generations = 0;
  PostUndyingTask(this->loop_->GetProxy(), generations);
  this->loop_.reset();
  EXPECT_GT(generations, 2);
}

// Counts every reading of the system's clock, of which a pump that spins takes millions.
TYPED_TEST(MessageLoopTest, SleepsBetweenTheRunsOfAFastRepeatedTask) {
  constexpr int kRuns = 25;
  constexpr int kMostReadingsPerRun = 40;
  int readings = 0;
  LoopClock clock([&readings] {
    ++readings;
    return ::timeGetTime();
  });
  MessageLoop& loop = this->loop_.emplace(clock);
  ASSERT_TRUE(ThreadManager::RegisterThread(kId));
  WeakCallbackFlag owner;
  int runs = 0;
  const auto tick = owner.ToWeakCallback([&] {
    if (++runs == kRuns) loop.Quit();
  });
  ThreadManager::PostRepeatedTask(kId, tick, 2ms, kRuns);
  loop.Run();
  this->loop_.reset();
  EXPECT_LT(readings, kRuns * kMostReadingsPerRun);
}

}  // namespace
}  // namespace base
