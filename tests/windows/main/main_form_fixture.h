// The real main window with the shipped skin, on the real engine and the local publisher.
#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "app/launcher_ui.h"
#include "app/misc_thread.h"
#include "support/engine/engine_harness.h"
#include "support/game/game_driver.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/button.h"
#include "windows/main/flow_rules.h"

namespace test {

// The test's thread is the UI thread. Version 10077_1_0 of the game is published and not installed.
class MainFormTest : public UiTest {
 protected:
  using Message = LauncherWindowMessage;
  using AssetPage = MainComponents::AssetPage;

  static constexpr char kDataFile[] = "data.bin";

  MainFormTest();
  ~MainFormTest() override;

  static Release Game(const std::string& version);
  void Install(const Release& release);
  void WriteSetting(const char* key, bool value);

  // Returns once the launcher has checked itself and the game button is enabled.
  void Start();
  void StartWithoutWaiting();
  // Runs the UI thread and its clock until `condition` holds, and ends the test if it never does.
  void Await(const std::function<bool()>& condition, std::source_location where = std::source_location::current());
  void AwaitGameButton(std::wstring_view text_id);
  // Lets what has been posted so far reach the worker, and what that posts reach the window.
  void Flush();
  void Tell(Message message, WPARAM wparam = 0, LPARAM lparam = 0) { Send(static_cast<UINT>(message), wparam, lparam); }

  // Waits for a window of that class, makes it the current one and fades it in.
  void UseDialog(const std::wstring& class_name);
  // Clicks a button of the current dialog, lets it close, and goes back to the main window, if that is left.
  void AnswerDialog(std::wstring_view button);
  static ui::Window* FindWindowOfClass(const std::wstring& class_name);

  LauncherController& controller() { return *controller_; }
  ui::Button& GameButton() const { return Find<ui::Button>(L"btn_game"); }
  AssetPage ShownAssetPage() const;
  PreDlcPanelId ShownPanel() const;
  // Pages share their controls' names, so these look in the page that shows.
  ui::Label& OnAssetPage(std::wstring_view name) const { return OnShownPage(L"tab_assets", name); }
  ui::Label& OnPanel(std::wstring_view name) const { return OnShownPage(L"tab_predlc", name); }
  static ui::Point Center(const ui::Control& control);
  // A language text with its placeholder filled.
  static std::wstring Text(std::wstring_view id, std::wstring_view argument = {});
  bool WasReported(const std::string& text) const;

  Publisher publisher_;
  EngineHarness engine_{publisher_};  // For its folders and options only.
  GameDriver game_;
  std::vector<std::wstring> openedUrls_;

 private:
  ui::Label& OnShownPage(std::wstring_view tabs, std::wstring_view name) const;

  LauncherUi ui_;
  std::unique_ptr<LauncherController> controller_;
  std::unique_ptr<MiscThread> worker_;
};

}  // namespace test
