// The launcher's main window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/launcher_window_message.h"
#include "ui/core/window_impl_base.h"

class LauncherController;

// Routes the messages of the engine, the tray and the game to the pieces that it owns. It is the controller's main
// window from its creation until WM_CLOSE, which also ends the UI thread's loop.
class MainForm : public ui::WindowImplBase {
 public:
  MainForm();
  ~MainForm() override;

  // Creates the window and shows it in the middle of the screen. False on failure.
  static bool Show();

  std::wstring GetWindowClassName() const override { return L"Launcher"; }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  struct Pieces;

  std::wstring GetSkinFolder() const override { return L"main"; }
  std::wstring GetSkinFile() const override { return L"skin.xml"; }
  std::unique_ptr<ui::Control> CreateControl(std::wstring_view name) override;
  void InitWindow() override;
  LRESULT OnClose(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;
  LRESULT OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

  // Each returns false for a message that is not of its kind.
  bool HandleWindowMessage(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam);
  bool HandleProgressMessage(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam);
  bool HandleGameMessage(LauncherWindowMessage message, LPARAM lparam);

  bool OnRootClick(ui::EventArgs* event);
  void OpenSettings();
  void OnShowMain(ShowMainAction action, bool launch_after);
  void OnHideMain();
  void OnRefreshState();
  void RefreshTitles();
  void ReloadConfig();
  void ReloadContent();
  void ApplyPendingLanguage();

  LauncherController& controller_;
  std::unique_ptr<Pieces> pieces_;  // From InitWindow to OnClose.
};
