// Loading, starting and stopping the browser runtime.
#include "browser/cef_manager.h"

#include "base/path_util.h"
#include "base/thread_manager.h"
#include "browser/runtime/library.h"
#include "browser_fixture.h"
#include "support/environment.h"

namespace browser {
namespace {

using test::ScopedVariable;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CefLibraryTest, AcceptsOnlyALibraryWithTheLayoutAndTheHash) {
  // Open takes the folder with its trailing backslash, as every call in this test passes it.
  const std::wstring stand_in = base::GetCurrentModuleDirectory() + L"cef\\";
  EXPECT_TRUE(CefLibrary::Open(stand_in));
  // The variable makes the test runtime report a wrong layout or a wrong hash, one at a time, so
  // each check must refuse the library by itself.
  for (const wchar_t* fault : {L"layout", L"hash"}) {
    const ScopedVariable variable(test::kRuntimeFaultVariable, fault);
    EXPECT_FALSE(CefLibrary::Open(stand_in)) << fault;
  }

  // A good library elsewhere on the search path must not stand in for the folder's own.
  const ScopedVariable path(L"path", stand_in);
  // The folder starts empty, then gets a file that merely begins like an executable, then a real
  // library that is not the browser runtime. The three must fail for different reasons, hence the
  // labels.
  const test::TempDir folder;
  EXPECT_FALSE(CefLibrary::Open(folder.WidePath() + L"\\")) << "missing";
  test::WriteFile(folder.Path("libcef.dll"), "MZ" + test::RandomBytes(4000));
  EXPECT_FALSE(CefLibrary::Open(folder.WidePath() + L"\\")) << "broken";
  test::WriteFile(folder.Path("libcef.dll"), test::ReadFile("C:\\windows\\system32\\version.dll"));
  EXPECT_FALSE(CefLibrary::Open(folder.WidePath() + L"\\")) << "foreign";
}

TEST(CefManagerTest, PutsTheFolderInFrontOfAPathOfAnyLength) {
  // Far longer than MAX_PATH, so a fixed buffer of that size would cut the value or fail.
  const std::wstring long_path(9000, L'p');
  const ScopedVariable path(L"path", long_path);
  const ScopedVariable shell(L"ComSpec", L"cmd.exe");
  ASSERT_TRUE(CefManager::PrepareCefFolder());
  const std::wstring folder = base::GetCurrentModuleDirectory() + L"cef";
  // The folder has to come first to win the search, and the old value must follow complete.
  EXPECT_EQ(path.Get(), folder + L";" + long_path);
  EXPECT_EQ(shell.Get(), folder + L"\\dummy_cmd.exe");
}

TEST(CefManagerTest, DoesNotShutDownARuntimeThatDidNotStart) {
  // The first failure comes before the runtime is asked to initialize, so no attempt is logged.
  // The second comes from that call itself, so there is one. In both cases a shutdown must not be
  // passed on.
  for (const auto& [fault, attempts] : {std::pair(L"subprocess", 0u), std::pair(L"initialize", 1u)}) {
    const ScopedVariable variable(test::kRuntimeFaultVariable, fault);
    // A fresh folder for each case keeps the log of one out of the counts of the other.
    const test::TempDir data;
    // The "new" subfolder does not exist yet. Finding the log in it below shows that Initialize
    // creates it.
    EXPECT_FALSE(CefManager::GetInstance()->Initialize(data.WidePath() + L"\\new\\"));
    EXPECT_FALSE(CefManager::GetInstance()->IsCefInitialized());
    CefManager::GetInstance()->Shutdown();

    const test::RuntimeLog log(data.Path("new/cef.log"));
    EXPECT_EQ(log.Lines("initialize").size(), attempts);
    EXPECT_THAT(log.Lines("shutdown"), IsEmpty());
  }
}

using RunningRuntimeTest = test::BrowserTest;

TEST_F(RunningRuntimeTest, GetsItsSettingsSwitchesAndCookieSchemes) {
  OpenPage();
  EXPECT_THAT(TakeLines("initialize "), ElementsAre("size=336 single=0 noSandbox=1 thread=1 windowless=1"));
  EXPECT_THAT(TakeLines("cache "), ElementsAre(data_.Path("CefLocalStorage")));
  EXPECT_THAT(TakeLines("switch "),
              ElementsAre("ppapi-flash-version=20.0.0.228", "ppapi-flash-path=PepperFlash\\pepflashplayer.dll",
                          "process-per-site", "disable-gpu", "disable-gpu-compositing", "disable-surfaces",
                          "enable-begin-frame-scheduling"));
  // The command line of the child process has to stay as it was: the switches above are for the
  // browser process.
  EXPECT_THAT(TakeLines("switches of renderer: "), ElementsAre("0"));
  EXPECT_THAT(TakeLines("cookies "), ElementsAre("http", "https"));
}

TEST_F(RunningRuntimeTest, QuitsTheLoopOnlyOnceTheLastBrowserHasClosed) {
  OpenPage();
  manager().QuitWhenBrowsersClosed(0);
  // Due after the first check, which has to find the browser still open.
  base::ThreadManager::PostDelayedTask(base::LauncherThreadId::kUi,
                                       window().ToWeakCallback([this] { ::DestroyWindow(hwnd()); }),
                                       std::chrono::milliseconds(600));
  // Returns just when something quits the loop. Should the check for open browsers stop after
  // finding one, the test would hang here.
  base::MessageLoop::Current()->Run();
  EXPECT_FALSE(IsWindowAlive());
  // The window being gone is not enough: the count has to be down to zero when the loop ends.
  EXPECT_EQ(manager().GetBrowserCount(), 0);
}

TEST_F(RunningRuntimeTest, DispatcherPumpsTheRuntimeWhenIdleButNotForMouseMoves) {
  OpenPage();
  CefMessageLoopDispatcher dispatcher;
  // The last WM_USER repeats the first, to show that a mouse move skips its own turn and does not
  // switch the pumping off.
  for (const auto& [id, calls] : {std::pair(WM_USER, 1u), std::pair(WM_MOUSEMOVE, 0u), std::pair(WM_USER, 1u)}) {
    // Work that is put off because the queue is not empty is made up at a later message.
    size_t seen = 0;
    // For an expected count of 0 the condition holds after one dispatch, so the mouse move is sent
    // once. Otherwise messages repeat until the work shows up.
    Await([&] {
      EXPECT_TRUE(dispatcher.Dispatch({.message = static_cast<UINT>(id)}));
      seen += TakeLines("loop work").size();
      return seen >= calls;
    });
    // Await stops at "at least", so this comparison catches a dispatch that pumps more than once.
    EXPECT_EQ(seen, calls);
  }
}

}  // namespace
}  // namespace browser
