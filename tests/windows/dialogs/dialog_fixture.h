// Opens the dialogs from the shipped skin, over a plain main window and with the real controller behind them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/framework_thread.h"
#include "engine/launcher_controller.h"
#include "support/engine/engine_harness.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/label.h"

namespace test {

// The worker takes tasks but never ticks: a flow that is started stays in its first state. The texts are English.
class DialogTest : public UiTest {
 protected:
  DialogTest();
  ~DialogTest() override;

  LauncherController& controller() { return *controller_; }
  HWND mainWindow() const { return controller_->mainWindow(); }
  bool IsMainEnabled() const { return ::IsWindowEnabled(mainWindow()); }
  int CountMessages(LauncherWindowMessage message) const;

  // Adds what it is given to `answers_`.
  DialogCallback RecordAnswer();
  // Lets the newest window, which must be of that class, fade in and makes it the current one.
  void UseNewest(std::wstring_view class_name);
  std::wstring TextOf(std::wstring_view name) const { return Find<ui::Label>(name).GetText(); }
  // A control's name, "Esc", "Enter", "Alt+F4" or "WM_CLOSE".
  void Act(std::wstring_view action);

  // Waits for the shell's folder dialog over `owner`.
  static HWND WaitForFolderDialog(HWND owner);
  // Answers the one over the current window, with a cancel for an empty folder, and waits until `done`.
  void PickFolder(const std::wstring& folder, const std::function<bool()>& done);

  EngineHarness files_;
  std::optional<uint64_t> freeSpace_ = uint64_t{100} << 30;
  std::vector<std::wstring> openedUrls_;
  std::vector<int> answers_;

 private:
  std::vector<UINT> mainMessages_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<LauncherController> controller_;
  std::unique_ptr<base::FrameworkThread> worker_;
};

}  // namespace test
