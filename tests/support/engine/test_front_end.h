// A user interface that shows nothing and records what the engine asks of it.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/user_interface.h"
#include "base/scoped_handle.h"
#include "engine/guarded.h"
#include "engine/launcher_window_message.h"

namespace test {

struct WindowMessage {
  LauncherWindowMessage message;
  WPARAM wparam = 0;
  LPARAM lparam = 0;

  bool operator==(const WindowMessage&) const = default;
};

// Its main window is a real, hidden one, which also takes the game's registration and answers its
// ping. The test's thread may call everything that is not an override.
class TestFrontEnd : public UserInterface {
 public:
  struct Record {
    // To be set by the test.
    std::map<std::wstring, std::wstring> texts;  // A text that is missing here reads as its id.
    std::map<std::wstring, std::string> themeFiles;
    bool boxesFail = false;
    bool archiveFilesFail = false;

    // Everything so far, oldest first.
    std::vector<WindowMessage> messages;
    std::vector<MsgBoxRequest> boxes;
    std::vector<OptionsBoxRequest> optionsBoxes;
    std::vector<std::wstring> openedArchives;  // Empty for the built-in one.
    int skinReloads = 0;
    std::wstring language;
    bool closed = false;
  };

  Guarded<Record>& record() { return record_; }
  std::vector<MsgBoxRequest> Boxes() const { return record_.Get(&Record::boxes); }
  std::vector<WindowMessage> Messages(LauncherWindowMessage message) const;
  bool Received(const WindowMessage& message) const;
  void ClearMessages() { record_.Set(&Record::messages, {}); }

  // Waits for the next box that has not been taken yet.
  std::optional<MsgBoxRequest> TakeBox();
  // Closes a box as the user would; its callback runs on the UI thread.
  void Answer(const MsgBoxRequest& box, int answer);

  void Startup(const std::wstring& language, const FontSetup& fonts) override;
  void CreateMainWindow() override;
  void Shutdown() override {}
  bool OpenMsgBox(const MsgBoxRequest& request) override;
  void OpenOptionsBox(const OptionsBoxRequest& request) override;
  void CloseMainWindow() override;
  std::wstring GetText(const std::wstring& id) override;
  std::wstring GetLanguage() override { return record_.Get(&Record::language); }
  void SetLanguage(const std::wstring& code, const FontSetup& fonts) override;
  void SetTextOverride(const std::wstring& id, const std::wstring& text) override;
  bool OpenResourceArchive(const std::wstring& path) override;
  void CloseResourceArchive() override {}
  std::optional<std::string> ReadThemeFile(const std::wstring& name) override;
  void ReloadSkin() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnMessage(const WindowMessage& message);

  Guarded<Record> record_;
  size_t boxesTaken_ = 0;
  base::ScopedWindow window_;
};

}  // namespace test
