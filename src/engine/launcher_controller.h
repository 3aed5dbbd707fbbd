// The front door of the update engine, for the windows and the states alike.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common_config.h"
#include "engine/dialogs.h"
#include "engine/disk_space_check.h"
#include "engine/engine_download_host.h"
#include "engine/engine_options.h"
#include "engine/front_end.h"
#include "engine/game_process.h"
#include "engine/game_windows.h"
#include "engine/guarded.h"
#include "engine/launcher_status.h"
#include "engine/launcher_window_message.h"
#include "engine/notifier.h"
#include "engine/settings.h"
#include "engine/settings_store.h"
#include "engine/state_slots.h"
#include "engine/version_map.h"

class Downloader;
class PreDownloadState;
class State;
struct TelemetryContext;

// One exists at a time, and it outlives both threads' loops. Operations may be called on any
// thread unless their group names one.
class LauncherController {
 public:
  LauncherController(FrontEnd& front_end, const EngineOptions& options);
  LauncherController(const LauncherController&) = delete;
  LauncherController& operator=(const LauncherController&) = delete;
  ~LauncherController();

  static LauncherController& GetInstance();

  // --- Shared state ---

  LauncherStatus Snapshot() const { return status_.Copy(); }
  Guarded<LauncherStatus>& status() { return status_; }
  Guarded<InstallLog>& installLog() { return store_.installLog(); }
  LauncherSettings settings() const { return store_.settings().Copy(); }
  const GateConfig& gate() const { return store_.gate(); }
  Downloader& downloader();
  FrontEnd& frontEnd() { return frontEnd_; }
  const EngineOptions& options() const { return options_; }
  // Milliseconds as GetTickCount gives them, unless the options replace the clock.
  uint32_t TickCount() const { return options_.tickCount(); }

  // --- Start and end, UI thread ---

  // Loads the files of "save" and installs the fonts, before the worker starts.
  void Initialize();
  void OpenResourceZip();
  bool LoadCommonConfig();
  const CommonConfig& commonConfig() const { return commonConfig_; }
  const FontSetup& fontSetup() const { return fontSetup_; }
  // Marks the window so that a second launcher finds it; null when it closes.
  void SetMainWindow(HWND window) { notifier_.SetMainWindow(window); }
  HWND mainWindow() const { return notifier_.mainWindow(); }
  // The user agreed to the self-update: closes the main window and has the launcher come back
  // once it is replaced.
  void AcceptSelfUpdate();
  // After the worker has ended: starts the replacement process if anything waits for it.
  void StartPendingSelfUpdate();

  // --- The state machine, worker thread ---

  void ResetVersionKeys();
  // Starts the launcher phase the first time; then drives both states and the transfers.
  void Tick();
  void Shutdown();
  // Exits and deletes the current state and enters `next`, unless both have the same id and phase.
  void SetState(std::unique_ptr<State> next);
  // Exits and deletes the pre-download state, if any, before it returns.
  void EndPreDownload() { states_.EndPreDownload(); }
  State* currentState() const { return states_.current(); }
  PreDownloadState* preDownloadState() const;
  FlowData& flow() { return flow_; }
  VersionMaps& versionMaps() { return versionMaps_; }

  // --- Commands, which post their work to the thread that owns it ---

  // With `honour_disable`, the override DisableAutoEnterGame cancels `launch_after`. A flow that the windows start
  // `unasked` is dropped unless the machine rests, and once the game has been started for the player's latest
  // request. Every other restart, of either phase, counts as a new request: the player's, and also the launcher's
  // check that the rest starts by its own timer (every 12 hours, or UpdateInterval). So an update that waits starts
  // by itself at that check, where automatic updates are on, and the game after it: that is what they are for.
  void RestartGameFlow(bool launch_after, bool honour_disable, bool unasked = false);
  void RestartLauncherCheck();
  void TogglePause();
  void StartPreDownload();
  void StopPreDownload();
  // Reopens the archive and reloads the skin on the UI thread, then runs `done` on the worker.
  void ReloadResources(std::function<void()> done);

  // --- Commands, UI thread ---

  void SwitchLanguageTask(const std::wstring& code);
  // Opens an http or https address, or with `lookup` the one that the common configuration has
  // under `key`, in the user's browser.
  void OpenLink(const std::string& key, bool lookup);
  // Forgets what is installed, so that the restarted flow checks every file.
  void RepairCleanup();

  // --- Settings ---

  // Stores, applies, saves and reports whatever differs in `edited`. UI thread.
  void ApplySettings(const LauncherSettings& edited);
  // These two only store; SaveSettings writes the file.
  void SetGamePath(const std::wstring& path);
  void SetCloseToHide(bool close_to_hide);
  void SaveSettings() { store_.SaveSettings(); }
  void SaveDownloadLog() { store_.SaveDownloadLog(); }

  // --- Versions ---

  void LoadLauncherVersion();
  // Reads the installed version, which also becomes the remote one until the server tells more.
  void LoadGameVersion();
  bool GameUpdatePending() const { return Snapshot().GameUpdatePending(); }
  // Reads the installed map into versionMaps().game.local. Worker thread.
  bool LoadLocalGameMap();

  // --- Notifications; both return at once and deliver later, in order ---

  void PostToMainWindow(LauncherWindowMessage message, WPARAM wparam = 0, LPARAM lparam = 0);
  void PostToGame(LauncherWindowMessage message, WPARAM wparam = 0, LPARAM lparam = 0);

  // --- The game ---

  // False when the process did not start.
  bool LaunchGame(const std::string& digest, int32_t slot);
  static bool IsGameRunning() { return GameMutexExists(); }
  // Appends the free instance slots and returns the number of running instances.
  static int32_t FreeGameSlots(std::vector<int32_t>& slots);
  void RegisterGameWindow(HWND window) { gameWindows_.Register(window); }
  void FindGameWindows() { gameWindows_.Find(); }
  bool ActivateGameWindow() { return gameWindows_.Activate(); }
  // An empty folder means the game folder.
  bool GameExeExists(const std::wstring& folder = {}) const;
  // Whether an update of the game was begun and not finished.
  bool HasTmpVersionMap() const;

  // --- Disk space. When it is short these ask the user and return false, and `callback` gets the
  // answer; otherwise it is never called. ---

  bool CheckSpaceForDownload(const DialogCallback& callback);
  bool ValidateInstall(const DialogCallback& callback);

  // --- Pre-download folders ---

  // -1 without a target, 0 when its download is complete, else 1. Worker thread.
  int CheckPreDownloadComplete();
  // Deletes the folders of versions that the installed game has caught up with. Returns how many
  // remain, or a negative number when the installed version is unknown. Worker thread.
  int CleanupPreDownloads();
  bool HasPartialPreDownload() const;

  // --- Dialogs. Without a main window nothing appears and the callback is dropped. ---

  // Sets msgBoxOpen and msgBoxEverShown. A null owner means the main window.
  void ShowMsgBox(HWND owner, const std::wstring& title_id, const std::wstring& text_id,
                  const std::wstring& no_button_id, const std::wstring& yes_button_id, DialogCallback callback = {},
                  bool swap_buttons = false);
  // Leaves both flags alone.
  void PostMsgBoxRequest(MsgBoxRequest request);
  void ShowOptionsBox(const std::wstring& text_id, const std::wstring& group_name,
                      const std::vector<std::wstring>& option_text_ids, const std::wstring& confirm_text_id,
                      DialogCallback callback);

  // --- Telemetry, gathered and sent on the worker ---

  void ReportUiClick(const std::string& uitype, const std::string& action);
  void ReportLauncherDetail(const std::string& action_id, const std::string& speed, const std::string& size,
                            const std::string& download_time);
  void ReportActivity(const std::string& event_name, const std::string& value1, const std::string& value2,
                      const std::string& value3);
  void ReportLauncherStep(const std::string& print_info, const std::string& speed, const std::string& size,
                          const std::string& action_type, const std::string& step, bool send_now);
  void ReportSettings(const std::string& if_autostart, const std::string& close_set, int32_t install_speed_limit,
                      int32_t pre_install_speed_limit);
  // Takes the answer of the public-IP lookup and reports the start. Worker thread.
  void OnPublicIp(int code, std::string_view body);

 private:
  std::wstring GameFilePath(std::string_view name) const;
  void RestartFlow(StatePhase phase, bool launch_after, bool unasked);
  void ReloadSkinAndConfig();
  TelemetryContext GatherTelemetryContext();
  // Has the worker build an event with `build` and send or queue it for the collector.
  void PostEvent(std::function<std::string(const TelemetryContext&)> build, bool send_now);

  FrontEnd& frontEnd_;
  const EngineOptions options_;

  Guarded<LauncherStatus> status_;
  SettingsStore store_;
  GameWindows gameWindows_;
  Notifier notifier_{gameWindows_};
  Dialogs dialogs_{frontEnd_, notifier_, status_};
  DiskSpaceCheck diskSpace_{frontEnd_, dialogs_, options_.freeSpace};

  // UI thread only.
  CommonConfig commonConfig_;
  FontSetup fontSetup_;
  bool restartAfterSelfUpdate_ = false;

  // Worker only.
  EngineDownloadHost downloadHost_{*this};
  FlowData flow_;
  VersionMaps versionMaps_;
  StateSlots states_{status_};
  bool workerStarted_ = false;
};
