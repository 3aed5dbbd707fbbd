// Threads, the registry and posting between them.
#include "base/thread.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>

#include "base/framework_thread.h"
#include "base/thread_manager.h"
#include "support/wait.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using enum LauncherThreadId;

// Registers for as long as its loop runs, as the launcher's own threads do.
class RegisteredThread : public FrameworkThread {
 public:
  explicit RegisteredThread(LauncherThreadId id) : FrameworkThread("test"), id_(id) {}
  ~RegisteredThread() override { Stop(); }

  std::string log;
  Task onInit = [] {};

 private:
  void Init() override {
    log += ThreadManager::RegisterThread(id_) ? "init " : "refused ";
    onInit();
  }
  void Cleanup() override {
    ThreadManager::UnregisterThread();
    log += "cleanup ";
  }

  const LauncherThreadId id_;
};

TEST(Thread, RunsItsBodyWithItsIdAndPriority) {
  struct : Thread {
    void Run() override {
      knewItsId = GetThreadId() == ::GetCurrentThreadId();
      priority = ::GetThreadPriority(::GetCurrentThread());
    }
    bool knewItsId = false;
    int priority = 0;
  } thread;
  thread.SetPriority(ThreadPriority::kLowest);
  ASSERT_TRUE(thread.Create());
  EXPECT_FALSE(thread.Create());
  thread.Join();
  EXPECT_TRUE(thread.knewItsId);
  EXPECT_EQ(thread.priority, THREAD_PRIORITY_LOWEST);
  EXPECT_EQ(thread.GetThreadId(), 0u);
}

class FrameworkThreadTest : public testing::TestWithParam<MessageLoopType> {
 protected:
  RegisteredThread worker_{kWorker};
};

INSTANTIATE_TEST_SUITE_P(EveryLoop, FrameworkThreadTest,
                         testing::Values(MessageLoopType::Default, MessageLoopType::UI, MessageLoopType::IO));

TEST_P(FrameworkThreadTest, TakesPostsExactlyFromStartToStopAndCanRestart) {
  const Task task = [this] {
    EXPECT_EQ(ThreadManager::CurrentThreadId(), kWorker);
    EXPECT_EQ(FrameworkThread::Current(), &worker_);
    EXPECT_EQ(MessageLoop::Current()->GetType(), GetParam());
    worker_.log += "task ";
  };
  for (int round = 0; round < 2; ++round) {
    worker_.Stop();
    EXPECT_FALSE(ThreadManager::PostTask(kWorker, task));

    ASSERT_TRUE(worker_.StartWithLoop(GetParam()));
    EXPECT_EQ(worker_.log, "init ");
    EXPECT_FALSE(worker_.StartWithLoop(GetParam()));
    EXPECT_EQ(ThreadManager::CurrentThreadId(), kNone);
    EXPECT_FALSE(ThreadManager::GetMessageLoopProxy(kWorker)->IsOnTargetThread());
    EXPECT_TRUE(ThreadManager::PostDelayedTask(kWorker, task, 1h));
    EXPECT_TRUE(ThreadManager::PostTask(kWorker, task));

    worker_.Stop();
    EXPECT_EQ(std::exchange(worker_.log, {}), "init task cleanup ");
  }
}

TEST_P(FrameworkThreadTest, KeepsTheOrderOfEachOfSeveralPosters) {
  constexpr int kTasksEach = 500;
  ASSERT_TRUE(worker_.StartWithLoop(GetParam()));
  std::array<int, 4> next = {};
  {
    std::vector<std::jthread> posters;
    for (int& expected : next) {
      posters.emplace_back([&expected] {
        for (int i = 0; i < kTasksEach; ++i) {
          ThreadManager::PostTask(kWorker, [&expected, i] { expected += i == expected; });
        }
      });
    }
  }
  worker_.Stop();
  for (int in_order : next) EXPECT_EQ(in_order, kTasksEach);
}

// Each side goes to sleep before the answer comes, so one lost wake-up stalls the rally.
TEST_P(FrameworkThreadTest, RalliesWithAUiLoopOnTheCallingThread) {
  constexpr int kRounds = 200;
  int rounds = 0;
  Task serve = [&] {
    if (++rounds == kRounds) return FrameworkThread::QuitCurrentLoop();
    ThreadManager::PostTask(kWorker, [&] { ThreadManager::PostTask(kUi, serve); });
  };
  RegisteredThread ui(kUi);
  ui.onInit = serve;
  ASSERT_TRUE(worker_.StartWithLoop(GetParam()));
  ui.RunOnCurrentThreadWithLoop(MessageLoopType::UI);

  EXPECT_EQ(rounds, kRounds);
  EXPECT_EQ(ui.log, "init cleanup ");
  EXPECT_EQ(FrameworkThread::Current(), nullptr);
}

TEST_P(FrameworkThreadTest, StopsAmidAnEndlessTickAndPostsFromOutside) {
  std::atomic<int> ticks = 0;
  ASSERT_TRUE(worker_.StartWithLoop(GetParam()));
  ThreadManager::PostRepeatedTask(kWorker, worker_.ToWeakCallback([&] { ++ticks; }), 2ms);
  std::jthread poster([proxy = worker_.GetMessageLoopProxy()] {
    EXPECT_TRUE(test::WaitUntil([&] { return !proxy->PostDelayedTask([] {}, 1h); }));
  });
  EXPECT_TRUE(test::WaitUntil([&] { return ticks >= 5; }));
  worker_.Stop();
}

TEST(ThreadManager, CountsRegistrationsAndKeepsAnIdForItsHolder) {
  EXPECT_FALSE(ThreadManager::RegisterThread(kUi)) << "This thread has no loop yet";
  const MessageLoop loop;
  EXPECT_FALSE(ThreadManager::RegisterThread(kNone));
  EXPECT_FALSE(ThreadManager::UnregisterThread());
  EXPECT_TRUE(ThreadManager::RegisterThread(kUi));
  EXPECT_TRUE(ThreadManager::RegisterThread(kUi));
  EXPECT_FALSE(ThreadManager::RegisterThread(kWorker));

  RegisteredThread rival(kUi);
  for (int registration = 0; registration < 2; ++registration) {
    ASSERT_TRUE(rival.StartWithLoop(MessageLoopType::Default));
    rival.Stop();
    EXPECT_EQ(std::exchange(rival.log, {}), "refused cleanup ");
    EXPECT_EQ(ThreadManager::GetMessageLoopProxy(kUi), loop.GetProxy());
    EXPECT_TRUE(ThreadManager::UnregisterThread());
  }
  EXPECT_EQ(ThreadManager::CurrentThreadId(), kNone);
  ASSERT_TRUE(rival.StartWithLoop(MessageLoopType::Default));
  EXPECT_EQ(rival.log, "init ");
}

TEST(ThreadManager, FreesTheIdOfALoopThatEndedWithoutUnregistering) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ThreadManager::GetMessageLoopProxy(kUi), nullptr);
    const MessageLoop loop;
    EXPECT_TRUE(ThreadManager::RegisterThread(kUi));
  }
}

}  // namespace
}  // namespace base
