// Runs browser controls in real windows against the stand-in runtime and the real helper program.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "browser/cef_control.h"
#include "browser/cef_manager.h"
#include "browser/cef_native_control.h"
#include "support/browser_runtime/runtime_log.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/ui/ui_fixture.h"
#include "support/wait.h"

namespace test {

// Every test ends by shutting the runtime down and checking that neither of its processes has leaked an object.
class BrowserTest : public UiTest {
 protected:
  // Where OpenView puts the control "view", in a green window.
  static constexpr ui::Rect kViewRect{30, 20, 190, 120};
  static constexpr wchar_t kPageUrl[] = L"http://news.example.com/";

  void SetUp() override;
  void TearDown() override;

  // Skins may name "CefControl" and "CefNativeControl". These do not wait for the browser.
  browser::CefControl& OpenView();
  browser::CefNativeControl& OpenNativeView();
  // An off-screen view that shows kPageUrl.
  browser::CefControl& OpenPage();

  // Each ends the test when its wait fails.
  static void Await(const std::function<bool()>& condition);
  void AwaitLine(const std::string& line) const;
  void AwaitPixel(ui::Point point, ui::Color color) const;
  static void Load(browser::CefControlBase& view, const std::wstring& url);

  // Runs a script in the main frame of "view", and waits until the launcher has heard all that it sent, and the page
  // all that the launcher has answered on the spot.
  void RunScript(const std::wstring& script);
  // What has been written since the last call with that prefix, without the prefix.
  std::vector<std::string> TakeLines(const std::string& prefix);

  static browser::CefManager& manager() { return *browser::CefManager::GetInstance(); }

  const TempDir data_;
  const RuntimeLog log_{data_.Path("cef.log")};

 private:
  void OpenSkin(const std::string& element);

  const ScopedWorkingDirectory workingDirectory_{BIN_DIR};
  std::map<std::string, size_t> linesTaken_;
  int lastMark_ = 0;
};

}  // namespace test
