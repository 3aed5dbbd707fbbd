// The runtime's events on their way through the handler to a control's callbacks.
#include "browser/browser_handler.h"

#include "browser_fixture.h"

namespace browser {
namespace {

using base::StringPrintf;
using testing::ElementsAre;
using testing::IsEmpty;

using BrowserHandlerTest = test::BrowserTest;

TEST_F(BrowserHandlerTest, ReportsLoadsInOrderOnTheUiThread) {
  CefControl& view = OpenPage();
  std::vector<std::wstring> events;
  const auto note = [&](const std::wstring& event) {
    EXPECT_EQ(base::ThreadManager::CurrentThreadId(), base::LauncherThreadId::kUi);
    events.push_back(event);
  };
  RunScript(L"");
  view.SetLoadingStateChangeHandler(
      [&](bool loading, bool back, bool forward) { note(StringPrintf(L"state %d%d%d", loading, back, forward)); });
  view.SetLoadStartHandler([&] { note(L"start"); });
  view.SetLoadEndHandler([&](int status) { note(StringPrintf(L"end %d", status)); });
  view.SetLoadErrorHandler([&](CefErrorCode code, const std::wstring& text, const std::wstring& url) {
    note(StringPrintf(L"error %d %ls %ls", static_cast<int>(code), text.c_str(), url.c_str()));
  });
  view.SetTitleChangeHandler(note);

  view.LoadURL(L"http://a.invalid/");
  RunScript(L"standIn.raise('title', '新闻')");
  EXPECT_THAT(events, ElementsAre(L"state 100", L"start", L"error -105 ERR_NAME_NOT_RESOLVED http://a.invalid/",
                                  L"end 0", L"state 010", L"新闻"));
}

TEST_F(BrowserHandlerTest, TracksTheMainAddressWithoutItsFragment) {
  CefControl& view = OpenView();
  std::vector<std::wstring> any, main;
  view.SetUrlChangeHandler([&](const std::wstring& url) { any.push_back(url); });
  view.SetMainUrlChangeHandler(
      [&](const std::wstring& previous, const std::wstring& url) { main.push_back(previous + L">" + url); });

  Load(view, L"http://a/#1");
  Load(view, L"http://a/#2");
  view.GetBrowser().GetFrame(view.GetBrowser().GetMainFrame().GetIdentifier() + 1).LoadURL(L"http://frame/");
  view.LoadURL(L"http://b/#2");
  Await([&] { return any.size() == 4; });
  EXPECT_THAT(any, ElementsAre(L"http://a/#1", L"http://a/#2", L"http://frame/", L"http://b/#2"));
  EXPECT_THAT(main, ElementsAre(L">http://a/#1", L"http://a/#2>http://b/#2"));
}

TEST_F(BrowserHandlerTest, SuppressesDialogsAndMenusAndCapsStorage) {
  OpenPage();
  RunScript(
      LR"(alert('a'); open('http://example.com/'); standIn.raise('cursor', 32649);
      ['menu', 'command', 'protocol', 'fileDialog', 'download', 'geometry'].forEach(function(name) { standIn.raise(name); });
      standIn.raise('quota', 20971520); standIn.raise('quota', 20971521);)");
  for (const char* line : {"alert handled=0 suppressed=1", "open refused=1 http://example.com/", "menu items=0",
                           "command handled=0", "protocol allowed=0", "fileDialog handled=0"}) {
    EXPECT_TRUE(log_.Has(line)) << line;
  }
  EXPECT_THAT(TakeLines("quota handled=1 "), ElementsAre("granted=1", "granted=0"));
  EXPECT_EQ(TakeLines("load ").size(), 1u);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(hwnd(), GCLP_HCURSOR)), ::LoadCursorW(nullptr, IDC_HAND));
  const ui::Point origin = ToScreen({});
  EXPECT_THAT(TakeLines("geometry "), ElementsAre(StringPrintf("root=%d,%d 400x150 view=160x100 point=%d,%d", origin.x,
                                                               origin.y, origin.x + 1, origin.y + 2)));
}

TEST_F(BrowserHandlerTest, PassesTheOwnersDecisionsToTheRuntime) {
  CefControl& view = OpenPage();
  TakeLines("load 1 ");
  view.SetBeforePopupHandler([](const std::wstring& url) { return url != L"http://outside/"; });
  view.SetBeforeBrowseHandler(
      [](auto&, auto&, const CefRequest& request, bool) { return request.GetURL() == L"http://barred/"; });
  view.SetBeforeResourceLoadHandler([](const CefRequest& request, bool) {
    return request.GetURL() == L"http://blocked/" ? CefReturnValue::kCancel : CefReturnValue::kContinue;
  });
  view.SetContextMenuCommandHandler([](auto&, int id, CefEventFlags flags) { return id == 7 && flags == kShiftDown; });
  view.SetProtocolExecutionHandler([](auto&, const std::wstring& url, bool& allow) { allow = url == L"mailto:a"; });
  view.SetFileDialogHandler([](CefFileDialogMode, const std::wstring& title, const std::wstring& path,
                               const std::vector<std::wstring>& filters, int selected, auto&) {
    return title == L"Pick" && path == L"C:\\" && filters.at(selected) == L".jpg";
  });
  std::wstring download;
  view.SetBeforeDownloadHandler([&](auto&, auto&, const std::wstring& name, auto&) { download += name; });
  view.SetDownloadUpdatedHandler([&](auto&, auto&, auto&) { download += L" updated"; });

  RunScript(
      LR"(standIn.raise('command', 7); standIn.raise('protocol', 'mailto:a'); standIn.raise('fileDialog', 'Pick');
      standIn.raise('download', 'a.zip');
      ['', 'http://outside/', 'http://barred/', 'http://blocked/', 'http://inside/'].forEach(function(url) { open(url); });)");
  for (const char* line : {"command handled=1", "protocol allowed=1", "fileDialog handled=1"})
    EXPECT_TRUE(log_.Has(line)) << line;
  EXPECT_EQ(download, L"a.zip updated");
  EXPECT_THAT(TakeLines("load 1 "), ElementsAre("http://inside/"));
  EXPECT_THAT(TakeLines("open refused=0"), IsEmpty());
}

TEST_F(BrowserHandlerTest, OutlivesItsRendererAndRecreatesAClosedBrowser) {
  CefControl& view = OpenPage();
  view.LoadURL(L"javascript:standIn.crash()");
  AwaitLine("exit of renderer: 99");
  Load(view, kPageUrl);

  std::vector<int> closed, created;
  view.SetBeforeCloseHandler([&](const CefBrowser& browser) { closed.push_back(browser.GetIdentifier()); });
  view.SetAfterCreatedHandler([&](const CefBrowser& browser) { created.push_back(browser.GetIdentifier()); });
  view.InitBrowser();
  view.GetBrowser().GetHost().CloseBrowser(true);
  Await([&] { return !view.GetBrowser(); });
  view.InitBrowser();
  Load(view, kPageUrl);
  EXPECT_THAT(closed, ElementsAre(1));
  EXPECT_THAT(created, ElementsAre(2));
}

TEST(CallbackListTest, RunsEachCallbackOnceUnlessItWasRemoved) {
  std::string calls;
  base::Task outliving;
  {
    UnregistedCallbackList<base::Task> list;
    list.AddCallback([&] {
      calls += 'a';
      list.AddCallback([&] { calls += 'd'; });
    });
    list.AddCallback([&] { calls += 'b'; })();
    outliving = list.AddCallback([&] { calls += 'c'; });
    list.RunAndClear();
    EXPECT_EQ(calls, "ac");
    list.RunAndClear();
  }
  outliving();
  EXPECT_EQ(calls, "acd");
}

}  // namespace
}  // namespace browser
