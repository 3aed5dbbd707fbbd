// Lets the engine run without any window: it checks and updates the launcher, and shows nothing.
#pragma once

#include "app/user_interface.h"

class WindowlessInterface final : public UserInterface {
 public:
  void Startup(const std::wstring&, const FontSetup&) override {}
  void CreateMainWindow() override {}
  void Shutdown() override {}
  bool OpenMsgBox(const MsgBoxRequest&) override { return false; }
  void OpenOptionsBox(const OptionsBoxRequest&) override {}
  void CloseMainWindow() override { ::PostQuitMessage(0); }
  std::wstring GetText(const std::wstring&) override { return {}; }
  std::wstring GetLanguage() override { return {}; }
  void SetLanguage(const std::wstring&, const FontSetup&) override {}
  void SetTextOverride(const std::wstring&, const std::wstring&) override {}
  bool OpenResourceArchive(const std::wstring&) override { return true; }
  void CloseResourceArchive() override {}
  std::optional<std::string> ReadThemeFile(const std::wstring&) override { return std::nullopt; }
  void ReloadSkin() override {}
};
