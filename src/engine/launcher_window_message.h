// The custom messages of the main window and the protocol spoken with the game client.
#pragma once

// The game client and other launcher versions know these numbers: never change them.
enum class LauncherWindowMessage : unsigned {
  TrayNotify = 2025,
  ShowMain = 2026,  // wParam: a ShowMainAction.
  HideMain = 2027,
  ExitApp = 2028,
  RefreshState = 2126,
  CheckProgress = 2127,   // lParam: percent.
  DownloadSpeed = 2128,   // wParam: seconds left, lParam: bytes per second.
  DownloadBytes = 2129,   // wParam: planned bytes, lParam: bytes done.
  DownloadPaused = 2130,  // lParam: 1 paused, 0 running.
  ConfigReloaded = 2225,
  ContentReload = 2226,
  GameButtonRefresh = 2325,
  PreDlcPanel = 2326,  // wParam: a PreDlcPanelId, lParam: that panel's refresh argument.
  UiTick = 2425,
  GameRegister = 2525,  // lParam: the game's window.
  GameQueryPreDlcState = 2526,
  GamePreDlcState = 2527,  // lParam: a GamePreDlcCode.
  GameQueryPreDlcBytes = 2528,
  GamePreDlcBytes = 2529,  // wParam: total bytes, lParam: bytes done.
  GameQueryPreDlcSpeed = 2530,
  GamePreDlcSpeed = 2531,  // wParam: seconds left, lParam: bytes per second.
  GamePing = 2532,
  TopWindowChanged = 3025,
};

// What an idle launcher does once it is shown. With kRunGameFlow, an lParam of 1 starts the game afterwards.
enum class ShowMainAction { kNone = 0, kRunGameFlow = 1, kCheckLauncher = 2 };

enum class PreDlcPanelId { kKeep = -1, kNone = 0, kAvailable = 1, kDownloading = 2, kFinished = 3 };

enum class GamePreDlcCode { kNone = 0, kAvailable = 1, kHeld = 2, kDownloading = 3, kFinished = 4 };
