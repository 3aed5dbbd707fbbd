// The news page of the main window, on the stand-in browser runtime.
#include <gmock/gmock.h>

#include "browser/cef_control_base.h"
#include "browser/cef_manager.h"
#include "main_form_fixture.h"
#include "support/browser_runtime/runtime_log.h"
#include "support/paths.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A base class, so that the runtime outlives the windows.
class RunningRuntime {
 protected:
  // The working directory is changed only until the constructor returns. Members are built before
  // this body runs, so data_ is ready for Initialize.
  RunningRuntime() {
    const ScopedWorkingDirectory beside_cef_folder(BIN_DIR);
    EXPECT_TRUE(browser::CefManager::GetInstance()->Initialize(data_.WidePath() + L"\\"));
  }
  // Runs before the members are destroyed, so the data folder still exists during the shutdown.
  ~RunningRuntime() { browser::CefManager::GetInstance()->Shutdown(); }

  // Must stay above log_, whose path is taken from it.
  const TempDir data_;
  const RuntimeLog log_{data_.Path("cef.log")};
};

// RunningRuntime has to come first in the list: bases are built in that order and destroyed in
// reverse.
class WebViewTest : public RunningRuntime, public MainFormTest {
 protected:
  browser::CefControlBase& View() const { return Find<browser::CefControlBase>(L"webview"); }
  void AwaitLine(const std::string& line) {
    Await([&] { return log_.Has(line); });
  }
  // Returns once all that the script has caused has reached the window.
  void RunScript(const std::wstring& script) {
    // The marker is logged after the script's own statements, so seeing it means that they have
    // run.
    View().LoadURL(L"javascript:" + script + L"; console.log('done')");
    AwaitLine("console done");
    Flush();
  }
};

TEST_F(WebViewTest, LoadsNothingAndStaysHiddenWithoutAnAddress) {
  Start();
  Tell(Message::ContentReload);
  // The empty script serves as a barrier, giving a load caused by the reload time to reach the
  // log.
  RunScript(L"");
  EXPECT_THAT(log_.Lines("load "), IsEmpty());
  EXPECT_FALSE(View().IsVisible());
}

TEST_F(WebViewTest, FadesInEvenAnErrorPageAndReloadsWithoutHiding) {
  Start();
  // The address already has a query, so the language is joined with & in the load expected below.
  controller().status().Set(&LauncherStatus::activityBaseUrl, std::string("http://news.invalid/?a=1"));
  Tell(Message::ContentReload);
  Await([this] { return View().IsVisible(); });
  Advance(std::chrono::milliseconds(50));
  EXPECT_LT(View().GetAlpha(), 128);
  Advance(kAnimationTime);
  EXPECT_EQ(View().GetAlpha(), 254);

  // Two messages follow and each must load the page again, hence the count plus two.
  const size_t loads = log_.Lines("load 1 ").size();
  Tell(Message::ConfigReloaded);
  Tell(Message::ContentReload);
  EXPECT_TRUE(View().IsVisible());
  Await([&] { return log_.Lines("load 1 ").size() >= loads + 2; });
  EXPECT_THAT(log_.Lines("load "), testing::Each("load 1 http://news.invalid/?a=1&lang=zh_CN"));

  controller().status().Set(&LauncherStatus::activityBaseUrl, std::string());
  Tell(Message::ContentReload);
  Advance(kAnimationTime);
  EXPECT_FALSE(View().IsVisible());
}

TEST_F(WebViewTest, AnOverriddenAddressLoadsAsItIsWithTheDeveloperTools) {
  publisher_.SetDirectoryOptions({.activityAddr = "http://news.example.com/?a=1"});
  // Written before Start and set against the published address: the local one must win, and
  // without a language added.
  WriteFile(engine_.LauncherPath("save/setting.json"), R"({"ActivityURL": "http://draft.example.com/"})");
  Start();
  // The 3 is the browser's identifier, matched below with the debug view; the page itself is
  // browser 1.
  AwaitLine("load 3 devtools://browser/1");
  EXPECT_THAT(log_.Lines("load 1 "),
              testing::AllOf(testing::Not(IsEmpty()), testing::Each("load 1 http://draft.example.com/")));
  Await([this] { return Find<browser::CefControlBase>(L"webview_debug").GetBrowser().GetIdentifier() == 3; });
}

TEST_F(WebViewTest, OnlyWebAddressesOfPopupsReachTheShell) {
  Start();
  // In a raw string the doubled backslashes reach the script, which halves them: the fourth entry
  // becomes \\host\a.exe.
  RunScript(
      LR"(['C:\\Windows\\notepad.exe', 'file:///C:/a.exe', 'ms-settings:', '\\\\host\\a.exe', 'https://example.com/a']
      .forEach(function(url) { open(url); }))");
  EXPECT_THAT(openedUrls_, ElementsAre(L"https://example.com/a"));
  // The popups must not navigate the page itself either.
  EXPECT_THAT(log_.Lines("load "), IsEmpty());
}

}  // namespace
}  // namespace test
