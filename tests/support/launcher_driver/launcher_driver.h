// Installs dist/launcher.exe in a scratch folder, and uses it the way a player does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/scoped_handle.h"
#include "support/launcher_driver/process_environment.h"
#include "support/launcher_driver/screen.h"
#include "support/temp_dir.h"

namespace test {

// The classes of the launcher's windows.
inline constexpr wchar_t kMainWindow[] = L"Launcher";
inline constexpr wchar_t kMsgBox[] = L"MsgBox";
inline constexpr wchar_t kOptionsBox[] = L"OptionsBox";
inline constexpr wchar_t kSettingsWindow[] = L"SettingForm";
inline constexpr wchar_t kSetupWindow[] = L"SetupPathForm";
inline constexpr wchar_t kPreDownloadWindow[] = L"PreDlcForm";
inline constexpr wchar_t kPreDownloadPopup[] = L"PreDlcPopupForm";

// A window, or a rectangle of the main window's skin at 100 %.
struct Place {
  Place(const wchar_t* window_class) : window(window_class) {}
  Place(int left, int top, int right, int bottom) : part(RECT{left, top, right, bottom}) {}

  const wchar_t* window = kMainWindow;
  std::optional<RECT> part;
};

inline const Place kSettingsButton{1226, 4, 1262, 40};
inline const Place kMinimizeButton{1262, 4, 1298, 40};
inline const Place kCloseButton{1298, 4, 1334, 40};
inline const Place kTitleBar{0, 0, 600, 44};
inline const Place kGameButton{995, 648, 1300, 724};
inline const Place kAssetPanel{40, 640, 950, 740};
inline const Place kSetPathButton{538, 674, 578, 699};
inline const Place kPauseButton{910, 671, 940, 701};
inline const Place kPreDownloadPanel{1060, 585, 1300, 633};
inline const Place kPreDownloadButton{1060, 585, 1108, 633};

// The launcher's text for a "STRING_" id, with `argument` in place of its placeholder; without an argument it ends
// before the placeholder. Any other text stands for itself.
std::wstring TextOf(std::wstring_view id_or_text, std::wstring_view argument = {});

// WaitUntil at a slower pace, for conditions that take work from the launcher. A failure names `what`.
[[nodiscard]] testing::AssertionResult WaitFor(const std::wstring& what, const std::function<bool()>& condition);

// Every wait is bounded by kWaitLimit. A `text` goes through TextOf, and must lie within one line on the screen.
class LauncherDriver {
 public:
  using Result = testing::AssertionResult;

  LauncherDriver();
  ~LauncherDriver() { Kill(); }

  // ---- Files.
  std::string Path(std::string_view relative = {}) const;
  // Where the game goes unless the player chooses otherwise.
  std::string GamePath(std::string_view relative = {}) const;

  // ---- The process.
  // Returns once the process exists.
  [[nodiscard]] Result Start(std::wstring_view arguments = {});
  // Starts another process of the same executable, and returns its exit code.
  std::optional<DWORD> RunSecondInstance() const;
  // Ends the process without warning, and waits until it is gone.
  void Kill();
  bool IsRunning() const;
  // The exit code; nothing when the process stays.
  std::optional<DWORD> WaitForExit() const;
  // Waits for a launcher that somebody else has started, and drives that one from now on.
  [[nodiscard]] Result AdoptNewProcess();
  HANDLE process() const { return process_.get(); }
  // A variable of the running launcher's own environment; nothing when it has none.
  std::optional<std::wstring> EnvironmentVariable(std::wstring_view name) const {
    return EnvironmentVariableOf(process(), name);
  }

  // ---- Windows.
  // The process's topmost visible window of that class, or null.
  HWND Window(const wchar_t* window_class = kMainWindow) const;
  [[nodiscard]] Result WaitForWindow(const wchar_t* window_class) const;
  [[nodiscard]] Result WaitUntilGone(const wchar_t* window_class) const;
  // Waits until that window is the foreground one, which the keys of input.h go to.
  [[nodiscard]] Result WaitForKeyboard(const wchar_t* window_class) const;
  // In screen coordinates; empty while the window does not show.
  RECT AreaOf(const Place& place) const;

  // ---- What the windows show.
  // The middle of the lowest place where the text stands now, in screen coordinates.
  std::optional<POINT> Find(const Place& place, std::wstring_view text) const;
  [[nodiscard]] Result WaitForText(const Place& place, std::wstring_view text, POINT* where = nullptr,
                                   Standing standing = Standing::kInLine) const;
  // Waits until the game button reads `text` and takes clicks.
  [[nodiscard]] Result WaitForGameButton(std::wstring_view text) const;

  // ---- The mouse. See input.h for the keyboard.
  void Hover(const Place& place) const;
  void Click(const Place& place) const;
  // These wait until the text shows.
  [[nodiscard]] Result ClickText(const Place& place, std::wstring_view text) const;
  [[nodiscard]] Result ClickGameButton(std::wstring_view text) const;
  // Clicks a dialog's button, and waits until that dialog is gone.
  [[nodiscard]] Result CloseDialog(const wchar_t* window_class, std::wstring_view button) const;
  // Waits for a message box whose text or detail begins with `text`, and closes it with `button`.
  [[nodiscard]] Result AnswerBox(std::wstring_view text, std::wstring_view button) const;

 private:
  base::ScopedHandle Spawn(std::wstring_view arguments) const;

  TempDir root_;
  base::ScopedHandle process_;
};

}  // namespace test
