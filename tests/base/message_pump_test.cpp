// What the pumps add to a loop: sleeping, window messages and I/O completions.
#include "base/message_pump.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/default_message_pump.h"
#include "base/io_message_loop.h"
#include "base/ui_message_loop.h"
#include "base/win_ui_message_pump.h"
#include "support/wait.h"

namespace base {
namespace {

using namespace std::chrono_literals;

TEST(MessagePump, RoundsItsWaitUpAndKeepsItFinite) {
  LoopClock clock([] { return 1000u; });
  DefaultMessagePump pump(clock);
  EXPECT_EQ(pump.GetCurrentDelay(), INFINITE);

  const std::pair<TimeDelta, DWORD> kCases[] = {{-5ms, 0}, {0ms, 0},    {1us, 1},
                                                {3ms, 3},  {3001us, 4}, {24h * 100, INFINITE - 1}};
  for (const auto& [due_in, wait] : kCases) {
    pump.ScheduleDelayedWork(clock.Now() + due_in);
    EXPECT_EQ(pump.GetCurrentDelay(), wait);
  }
}

// Has a window whose messages run a closure, as the handlers of a real one would.
class UIPumpTest : public testing::Test {
 protected:
  UIPumpTest() {
    ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WndProc));
  }
  ~UIPumpTest() override { test::RunPendingWork(); }

  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_APP || message == WM_TIMER) {
      reinterpret_cast<UIPumpTest*>(::GetWindowLongPtrW(window, GWLP_USERDATA))->onMessage_();
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

  // A message loop that knows nothing of tasks, like that of a menu or a message box.
  static bool RunForeignLoopUntil(const std::function<bool()>& condition) {
    return test::WaitUntil([&] {
      MSG message;
      if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
      return condition();
    });
  }

  void PostWindowMessage() { ::PostMessageW(window_.get(), WM_APP, 0, 0); }

  Task Log(char entry) {
    return [this, entry] { log_ += entry; };
  }

  UIMessageLoop loop_;
  std::string log_;
  Task onMessage_ = Log('m');
  ScopedWindow window_{
      ::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

TEST_F(UIPumpTest, ManyPostsCostOneWindowMessage) {
  for (int i = 0; i < 1000; ++i) loop_.PostTask(Log('t'));
  int wake_ups = 0;
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    wake_ups += message.message == WinUIMessagePump::kWorkMessage;
    ::DispatchMessageW(&message);
  }
  EXPECT_EQ(wake_ups, 1);
  EXPECT_EQ(log_, "") << "No task runs outside a run";

  loop_.RunUntilIdle();
  EXPECT_EQ(log_.size(), 1000u);
}

TEST_F(UIPumpTest, TasksAndMessagesTakeTurns) {
  for (int i = 0; i < 3; ++i) {
    loop_.PostTask(Log('t'));
    PostWindowMessage();
  }
  loop_.RunUntilIdle();
  EXPECT_EQ(log_, "mtmtmt");
}

TEST_F(UIPumpTest, AStreamOfTasksDoesNotStarveLowPriorityMessages) {
  const auto deadline = std::chrono::steady_clock::now() + test::kWaitLimit;
  Task repost = [&] {
    if (log_.empty() && std::chrono::steady_clock::now() < deadline) return loop_.PostTask(repost);
    ::KillTimer(window_.get(), 1);
  };
  ::SetTimer(window_.get(), 1, USER_TIMER_MINIMUM, nullptr);
  loop_.PostTask(repost);
  loop_.RunUntilIdle();
  EXPECT_NE(log_, "");
}

TEST_F(UIPumpTest, QuitMessageEndsNestedAndOuterRunsAndKeepsItsCode) {
  loop_.PostTask([this] {
    loop_.PostTask([] { ::PostQuitMessage(42); });
    loop_.Run();
  });
  loop_.Run();

  MSG message = {};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
    ::DispatchMessageW(&message);
  }
  EXPECT_EQ(message.message, UINT{WM_QUIT});
  EXPECT_EQ(message.wParam, 42u);
}

TEST_F(UIPumpTest, QuitEndsOnlyTheInnermostRun) {
  loop_.PostTask([this] {
    loop_.PostTask([this] { loop_.Quit(); });
    loop_.Run();
    loop_.PostDelayedTask([this] { log_ += 'd', loop_.Quit(); }, 30ms);
  });
  loop_.Run();
  EXPECT_EQ(log_, "d");
}

TEST_F(UIPumpTest, TasksRunInsideAForeignLoopThatAMessageOpens) {
  onMessage_ = [this] {
    EXPECT_TRUE(RunForeignLoopUntil([this] { return log_ == "ab"; }));
    loop_.PostDelayedTask(Log('c'), 20ms);
    loop_.PostDelayedTask(Log('d'), 40ms);
    EXPECT_TRUE(RunForeignLoopUntil([this] { return log_ == "abcd"; }));
  };
  // The message comes when the wake-up for all three tasks has been used up.
  loop_.PostTask([this] { PostWindowMessage(); });
  loop_.PostTask(Log('a'));
  loop_.PostTask(Log('b'));
  loop_.RunUntilIdle();
  EXPECT_EQ(log_, "abcd");
}

TEST_F(UIPumpTest, TasksWaitForAForeignLoopThatATaskOpens) {
  loop_.PostTask([this] {
    loop_.PostTask(Log('t'));
    loop_.PostDelayedTask(Log('d'), -1ms);
    PostWindowMessage();
    EXPECT_TRUE(RunForeignLoopUntil([this] { return !log_.empty(); }));
    log_ += ')';
  });
  loop_.RunUntilIdle();
  EXPECT_EQ(log_, "m)td");
}

TEST_F(UIPumpTest, ForgedMessagesAreNotTakenForPointers) {
  loop_.PostTask(Log('t'));
  MSG wake_up;
  ASSERT_TRUE(
      ::PeekMessageW(&wake_up, nullptr, WinUIMessagePump::kWorkMessage, WinUIMessagePump::kWorkMessage, PM_NOREMOVE));
  EXPECT_EQ(wake_up.wParam, 0u);

  onMessage_ = [&] {
    ::SendMessageW(wake_up.hwnd, WinUIMessagePump::kWorkMessage, 0xBAD, 0xBAD);
    ::SendMessageW(wake_up.hwnd, WM_TIMER, 0xBAD, 0);
  };
  onMessage_();
  PostWindowMessage();
  loop_.RunUntilIdle();
  EXPECT_EQ(log_, "t");
}

TEST_F(UIPumpTest, ADispatcherTakesOverMessagesAndCanEndTheRun) {
  struct : WinMessagePump::Dispatcher {
    bool Dispatch(const MSG& message) override { return message.message != WM_APP; }
  } dispatcher;
  PostWindowMessage();
  loop_.Run(&dispatcher);
  EXPECT_EQ(log_, "");
}

// Reads from a pipe through the loop.
class IOPumpTest : public testing::Test, public IOHandler {
 protected:
  struct Completion {
    IOContext* context;
    DWORD bytes;
    DWORD error;

    bool operator==(const Completion&) const = default;
  };

  void SetUp() override {
    const std::wstring name = LR"(\\.\pipe\io_pump_)" + std::to_wstring(::GetCurrentProcessId());
    reader_.reset(::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 0,
                                     sizeof(buffer_), 0, nullptr));
    writer_.reset(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader_ && writer_);
    ASSERT_TRUE(loop_.RegisterIOHandler(reader_.get(), *this));
  }

  void OnIOCompleted(IOContext* context, DWORD bytes, DWORD error) override {
    completions_.push_back({context, bytes, error});
    loop_.Quit();
  }

  void StartRead(IOContext* context) {
    EXPECT_FALSE(::ReadFile(reader_.get(), buffer_, sizeof(buffer_) - 1, nullptr, context));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_IO_PENDING});
  }

  void Write(std::string_view text) {
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(writer_.get(), text.data(), text.size(), &written, nullptr));
  }

  IOMessageLoop loop_;
  IOContext context_{this};
  char buffer_[64] = {};
  ScopedHandle reader_;
  ScopedHandle writer_;
  std::vector<Completion> completions_;
};

TEST_F(IOPumpTest, HandsSuccessAndFailureToTheHandler) {
  StartRead(&context_);
  loop_.PostTask([this] { Write("hello"); });
  loop_.Run();
  EXPECT_STREQ(buffer_, "hello");

  StartRead(&context_);
  writer_.reset();
  loop_.Run();
  EXPECT_EQ(completions_, (std::vector<Completion>{{&context_, 5, ERROR_SUCCESS}, {&context_, 0, ERROR_BROKEN_PIPE}}));
}

TEST_F(IOPumpTest, CallsNobodyForAnAbandonedRequest) {
  auto abandoned = std::make_unique<IOContext>(this);
  StartRead(abandoned.get());
  abandoned.release()->handler = nullptr;
  Write("lost");

  StartRead(&context_);
  Write("x");
  loop_.Run();
  EXPECT_EQ(completions_, (std::vector<Completion>{{&context_, 1, ERROR_SUCCESS}}));
}

}  // namespace
}  // namespace base
