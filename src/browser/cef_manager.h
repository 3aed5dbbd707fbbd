// Starts and stops the browser runtime, and counts its browsers.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "base/weak_callback.h"
#include "base/win_message_pump.h"
#include "browser/runtime/types.h"

namespace browser {

// For a UI loop that has to pump the runtime itself. The launcher's does not: its runtime has a thread of its own.
class CefMessageLoopDispatcher : public base::WinMessagePump::Dispatcher {
 public:
  bool Dispatch(const MSG& message) override;

 private:
  bool hasIdleWork_ = true;
};

// Main thread only, except for IsOffScreenRendering.
class CefManager : public base::SupportWeakCallback {
 public:
  static CefManager* GetInstance();

  // Puts the "cef" folder beside the executable on PATH and points ComSpec into it, for this process and the runtime's
  // own sub-processes. The game, launcher_temp.exe and the restarted launcher get both as the launcher was given them.
  // What goes through ShellExecuteW, which takes no environment, gets this one: links, the touch keyboard and the
  // shell that deletes a replaced launcher. False, with nothing changed, when there is no such folder: the runtime is
  // then not to be started.
  static bool PrepareCefFolder();

  // `app_data_folder` ends with a separator. False when the library is unusable or does not start.
  bool Initialize(const std::wstring& app_data_folder, CefSettings settings = {});
  // Does nothing unless Initialize succeeded.
  void Shutdown();
  // Also creates the folder.
  void FillSettings(const std::wstring& app_data_folder, CefSettings& settings) const;

  bool IsCefInitialized() const { return initialized_; }
  // Which kind of browser control the windows use. Initialize turns it on.
  bool IsOffScreenRendering() const { return offScreenRendering_; }
  void SetOffScreenRendering(bool on) { offScreenRendering_ = on; }
  CefMessageLoopDispatcher* GetMessageDispatcher() { return &dispatcher_; }

  int GetBrowserCount() const { return browserCount_; }
  void AddBrowser() { ++browserCount_; }
  void RemoveBrowser() { --browserCount_; }
  // Ends the UI loop once no browser is alive.
  void QuitWhenBrowsersClosed(int exit_code);

 private:
  CefManager() = default;

  CefMessageLoopDispatcher dispatcher_;
  int browserCount_ = 0;
  std::atomic<bool> offScreenRendering_ = true;
  bool initialized_ = false;
};

}  // namespace browser
