// What the engine needs from the user interface, which it otherwise knows nothing about.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/system/font_installer.h"

// Runs on the UI thread after a box has closed; may be empty. A message box answers kAnswerYes or
// kAnswerNo (also for close and Esc), an options box the index of the chosen option.
using DialogCallback = std::function<void(int answer)>;
inline constexpr int kAnswerNo = 0;
inline constexpr int kAnswerYes = 1;

// Of each id and literal text, the id counts unless it is empty. The literal button texts count
// only when both button ids are empty.
struct MsgBoxRequest {
  HWND owner = nullptr;  // Null means the main window.
  std::wstring titleId{};
  std::wstring titleText{};
  std::wstring textId{};
  std::wstring text{};
  std::wstring detailId{};
  std::wstring detailText{};
  std::wstring noButtonId{};
  std::wstring yesButtonId{};
  std::wstring noButtonText{};
  std::wstring yesButtonText{};
  DialogCallback callback{};
  bool swapButtons = false;
};

struct OptionsBoxRequest {
  HWND owner = nullptr;
  std::wstring textId{};
  std::wstring groupName{};
  std::vector<std::wstring> optionTextIds{};
  int selectedIndex = 0;
  std::wstring confirmTextId{};
  DialogCallback callback{};
};

// Called on the UI thread unless noted.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The request's owner is a live window. False when no box appeared; its callback is then dropped.
  virtual bool OpenMsgBox(const MsgBoxRequest& request) = 0;
  virtual void OpenOptionsBox(const OptionsBoxRequest& request) = 0;

  // Ends the program in the usual order.
  virtual void CloseMainWindow() = 0;

  // Any thread.
  virtual std::wstring GetText(const std::wstring& id) = 0;
  // The code of the language being shown. Any thread.
  virtual std::wstring GetLanguage() = 0;
  // Both take effect at the next ReloadSkin.
  virtual void SetLanguage(const std::wstring& code, const FontSetup& fonts) = 0;
  virtual void SetTextOverride(const std::wstring& id, const std::wstring& text) = 0;

  // Replaces the open archive. An empty path means the one built into the executable.
  virtual bool OpenResourceArchive(const std::wstring& path) = 0;
  virtual void CloseResourceArchive() = 0;
  // A file of the current theme.
  virtual std::optional<std::string> ReadThemeFile(const std::wstring& name) = 0;
  virtual void ReloadSkin() = 0;
};
