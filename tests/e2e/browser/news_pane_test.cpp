// The release build with a "cef" folder: the stand-in runtime, or one that cannot be used.
#include <windows.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/string_util.h"
#include "support/browser_runtime/runtime_log.h"
#include "support/environment.h"
#include "support/launcher_driver/launcher_fixture.h"
#include "support/launcher_driver/screen.h"
#include "support/paths.h"

namespace test {
namespace {

using testing::ElementsAre;

// Where the main window shows the page. AreaOf turns it into screen coordinates.
const Place kNewsPane{48, 328, 588, 633};

// The view is not quite opaque.
bool IsPageColor(COLORREF shown) {
  // The page colour keeps red in the highest of its three bytes while a COLORREF keeps it in the
  // lowest, so channels are compared one by one, each with a tolerance of 2.
  const auto is_near = [](int channel, int shift) {
    return std::abs(channel - static_cast<int>(kPageColor >> shift & 0xFF)) <= 2;
  };
  return is_near(GetRValue(shown), 16) && is_near(GetGValue(shown), 8) && is_near(GetBValue(shown), 0);
}

// Publishes a news address and a game, but leaves the runtime out, so each test decides what the
// "cef" folder holds.
class NewsPaneTest : public LauncherTest {
 protected:
  NewsPaneTest() {
    publisher_.SetDirectoryOptions({.activityAddr = "http://news.example.com/?game=1"});
    publisher_.Publish(Product::kGame, GameV1());
    WriteSettings();
  }

  void InstallRuntime() const {
    // The library needs its helper beside it, since pages run in that second process.
    for (const std::string file : {"cef/libcef.dll", "cef/cef_helper.exe"})
      WriteFile(launcher_.Path(file), ReadFile(BIN_DIR "/" + file));
  }

  bool WaitForLine(const std::string& line) const {
    return WaitUntil([&] { return log_.Has(line); });
  }

  // Checks two opposite corners, so a page that is shifted or too small fails. Right and bottom
  // are exclusive, hence the minus one.
  bool PageFillsThePane() const {
    const RECT pane = launcher_.AreaOf(kNewsPane);
    const Screenshot screen(pane);
    return IsPageColor(screen.ColorAt({pane.left, pane.top})) &&
           IsPageColor(screen.ColorAt({pane.right - 1, pane.bottom - 1}));
  }

  // Asks the launcher to end through its own message, so that it goes through its normal shutdown.
  // Killing it would leave neither an exit code of 0 nor a shutdown line.
  void ExpectCleanExit() const {
    constexpr UINT kExitApp = 2028;
    ::PostMessageW(launcher_.Window(), kExitApp, 0, 0);
    EXPECT_EQ(launcher_.WaitForExit(), 0u);
  }

  // Refers to a file that does not exist until the launcher has started the runtime, so tests wait
  // for a line before they read others.
  const RuntimeLog log_{launcher_.Path("cef_temp/cef.log")};
};

TEST_F(NewsPaneTest, ShowsThePageTakesInputAndLeavesNoHelperBehind) {
  InstallRuntime();
  // The page's own script: its console line shows that a call went from the helper to the launcher
  // and back.
  WriteFile(launcher_.Path("cef/page.js"),
            "LauncherWebBridge.call('f', function(error, result) { console.log(error, result.message); });");
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(WaitForLine("console true Function does not exist."));
  // The launcher adds the language to the published address, and no other address may be loaded.
  EXPECT_THAT(log_.Lines("load "), testing::Each("load 1 http://news.example.com/?game=1&lang=zh_CN"));
  ASSERT_TRUE(launcher_.WaitForWindow(kMainWindow));
  ASSERT_TRUE(WaitUntil([this] { return PageFillsThePane(); }));

  const RECT pane = launcher_.AreaOf(kNewsPane);
  // 12,34 from the pane's corner has to arrive as 12,34 in the page, which checks the offset of
  // the view in the window.
  ClickAt({pane.left + 12, pane.top + 34});
  ASSERT_TRUE(WaitForLine("input up 12,34 button=0 count=1 flags=0"));
  // No waiting here: the press is logged before the release that has just been seen.
  EXPECT_TRUE(log_.Has("input down 12,34 button=0 count=1 flags=16"));
  TurnWheelAt({pane.left + 5, pane.top + 6}, -1);
  EXPECT_TRUE(WaitForLine("input wheel 5,6 delta=0,-120 flags=0"));
  PressKey('A', VK_CONTROL);
  // Waits for the release (type=2), so that the press is certainly in the log and must be there
  // exactly once, with flags=4 for Control.
  ASSERT_TRUE(WaitUntil([this] { return !log_.Lines("input key type=2 code=65 ").empty(); }));
  EXPECT_THAT(log_.Lines("input key type=0 code=65 "), ElementsAre(testing::EndsWith("system=0 flags=4")));

  const std::string prefix = "renderer ";
  // Opened while the helper runs. The handle keeps referring to this process even after its id is
  // free for reuse.
  const base::ScopedHandle helper(
      ::OpenProcess(SYNCHRONIZE, FALSE, std::stoul(log_.Lines(prefix).at(0).substr(prefix.size()))));
  // Without this, a helper that had died early would pass the check after the exit.
  ASSERT_EQ(::WaitForSingleObject(helper.get(), 0), WAIT_TIMEOUT);
  ExpectCleanExit();
  // A timeout of zero gives no grace: the helper must have ended by the time the launcher has.
  EXPECT_EQ(::WaitForSingleObject(helper.get(), 0), WAIT_OBJECT_0);
  EXPECT_THAT(log_.Lines("exit of renderer"), ElementsAre("exit of renderer: 0"));
  // Zero objects means that the launcher released everything it held from the runtime before
  // shutting it down.
  EXPECT_THAT(log_.Lines("shutdown"), ElementsAre("shutdown objects=0"));
}

TEST_F(NewsPaneTest, StartsTheGameWithTheEnvironmentThatTheLauncherWasGiven) {
  InstallRuntime();
  // With the game already installed the button starts it instead of downloading it.
  Preinstall(GameV1());
  ASSERT_TRUE(launcher_.Start());
  // By now the launcher has changed its own PATH and ComSpec for the runtime. A game started
  // earlier could not show whether the changes leak into it.
  ASSERT_TRUE(WaitForLine("initialize size=336 single=0 noSandbox=1 thread=1 windowless=1"));
  ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_START_GAME"));
  ASSERT_TRUE(game_.WaitForStart());

  // The launcher inherits its environment from the test, so the test's own values are what the
  // game should see.
  const std::optional<std::wstring> path = OwnEnvironmentVariable(L"PATH");
  const std::optional<std::wstring> shell = OwnEnvironmentVariable(L"ComSpec");
  ASSERT_TRUE(path && shell);
  EXPECT_EQ(game_.Variable("PATH"), base::WideToUtf8(*path));
  EXPECT_EQ(game_.Variable("ComSpec"), base::WideToUtf8(*shell));
  // The launcher itself, and with it the runtime and its helpers, keeps the runtime's settings.
  const std::wstring folder = base::Utf8ToWide(launcher_.Path("cef"));
  EXPECT_EQ(launcher_.EnvironmentVariable(L"PATH"), folder + L";" + *path);
  EXPECT_EQ(launcher_.EnvironmentVariable(L"ComSpec"), folder + L"\\dummy_cmd.exe");
}

TEST_F(NewsPaneTest, RunsWithoutNewsWhenTheLibraryIsMissingBrokenOrForeign) {
  // The order matters, because the files stay from one case to the next: the case without a
  // library has to come before the two that write one.
  const std::pair<const char*, std::string> kFolders[] = {
      {"cef/cef_helper.exe", "no library beside it"},
      {"cef/libcef.dll", RandomBytes(5000)},
      {"cef/libcef.dll", ReadFile("C:\\windows\\system32\\version.dll")},
  };
  for (const auto& [file, content] : kFolders) {
    // Two cases use the same file name, so the size of the content tells them apart in a failure.
    SCOPED_TRACE(content.size());
    WriteFile(launcher_.Path(file), content);
    ASSERT_TRUE(launcher_.Start());
    ASSERT_TRUE(launcher_.WaitForWindow(kMainWindow));
    ExpectCleanExit();
    // The runtime's data folder must not appear, which shows that the launcher gave up before
    // initializing it.
    EXPECT_FALSE(PathExists(launcher_.Path("cef_temp")));
  }
}

}  // namespace
}  // namespace test
