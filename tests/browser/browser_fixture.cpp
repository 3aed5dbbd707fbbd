// Runs browser controls in real windows against the stand-in runtime and the real helper program.
#include "browser_fixture.h"

#include <memory>
#include <stdexcept>

#include "ui/core/global_manager.h"

namespace test {

void BrowserTest::SetUp() {
  ASSERT_TRUE(manager().Initialize(data_.WidePath() + L"\\"));
  SetCreateControl([](std::wstring_view name) -> std::unique_ptr<ui::Control> {
    if (name == L"CefNativeControl") return std::make_unique<browser::CefNativeControl>();
    return name == L"CefControl" ? std::make_unique<browser::CefControl>() : nullptr;
  });
}

void BrowserTest::TearDown() {
  while (!ui::GlobalManager::GetWindows().empty()) ::DestroyWindow(ui::GlobalManager::GetWindows().front()->GetHWND());
  EXPECT_TRUE(RunUntil([&] {
    return manager().GetBrowserCount() == 0 && log_.Lines("create ").size() == log_.Lines("close ").size();
  })) << "A browser has outlived its control";
  Settle();
  manager().Shutdown();
  EXPECT_THAT(log_.Lines("shutdown"), testing::ElementsAre("shutdown objects=0"));
  if (!log_.Lines("renderer ").empty()) {
    EXPECT_EQ(log_.Lines("exit of renderer").back(), "exit of renderer: 0");
  }
  if (HasFailure()) ADD_FAILURE() << ReadFile(data_.Path("cef.log")).substr(0, 8000);
}

void BrowserTest::OpenSkin(const std::string& element) {
  OpenContent(R"(<Box name="root" bkcolor="green"><)" + element +
                  R"( name="view" width="160" height="100" margin="30,20,0,0"/></Box>)",
              {400, 150});
}

browser::CefControl& BrowserTest::OpenView() {
  OpenSkin("CefControl");
  return Find<browser::CefControl>(L"view");
}

browser::CefNativeControl& BrowserTest::OpenNativeView() {
  manager().SetOffScreenRendering(false);
  OpenSkin("CefNativeControl");
  return Find<browser::CefNativeControl>(L"view");
}

browser::CefControl& BrowserTest::OpenPage() {
  browser::CefControl& view = OpenView();
  Load(view, kPageUrl);
  AwaitPixel(kViewRect.TopLeft(), kPageColor);
  return view;
}

void BrowserTest::Await(const std::function<bool()>& condition) {
  if (!RunUntil(condition)) throw std::runtime_error("The wait ran out");
}

void BrowserTest::AwaitLine(const std::string& line) const {
  if (!RunUntil([&] { return log_.Has(line); })) throw std::runtime_error("Never logged: " + line);
}

void BrowserTest::AwaitPixel(ui::Point point, ui::Color color) const {
  Await([&] { return Pixel(point) == color; });
}

void BrowserTest::Load(browser::CefControlBase& view, const std::wstring& url) {
  bool loaded = false;
  view.SetLoadEndHandler([&loaded](int) { loaded = true; });
  view.LoadURL(url);
  Await([&] { return loaded; });
  view.SetLoadEndHandler(nullptr);
}

void BrowserTest::RunScript(const std::wstring& script) {
  auto& view = Find<browser::CefControlBase>(L"view");
  view.LoadURL(L"javascript:" + script);
  // Both directions keep their order, so two round trips come after the script's own and its answers'.
  for (int trip = 0; trip < 2; ++trip) {
    const std::string mark = "mark " + std::to_string(++lastMark_);
    view.LoadURL(L"javascript:standIn.raise('note', '" + base::Utf8ToWide(mark) + L"')");
    AwaitLine(mark);
    Settle();
  }
}

std::vector<std::string> BrowserTest::TakeLines(const std::string& prefix) {
  std::vector<std::string> lines = log_.Lines(prefix);
  lines.erase(lines.begin(), lines.begin() + std::exchange(linesTaken_[prefix], lines.size()));
  for (std::string& line : lines) line.erase(0, prefix.size());
  return lines;
}

}  // namespace test
