// The real user interface: the skinned windows, behind the interface that the engine knows.
#pragma once

#include <optional>
#include <string>

#include "app/user_interface.h"

class LauncherUi : public UserInterface {
 public:
  void Startup(const std::wstring& language, const FontSetup& fonts) override;
  void CreateMainWindow() override;
  void Shutdown() override;

  bool OpenMsgBox(const MsgBoxRequest& request) override;
  void OpenOptionsBox(const OptionsBoxRequest& request) override;
  void CloseMainWindow() override;
  std::wstring GetText(const std::wstring& id) override;
  std::wstring GetLanguage() override;
  void SetLanguage(const std::wstring& code, const FontSetup& fonts) override;
  void SetTextOverride(const std::wstring& id, const std::wstring& text) override;
  bool OpenResourceArchive(const std::wstring& path) override;
  void CloseResourceArchive() override;
  std::optional<std::string> ReadThemeFile(const std::wstring& name) override;
  void ReloadSkin() override;
};
