// What the engine knows at run time: the part both threads share and the part only the worker uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/states/state_id.h"

inline constexpr char kDefaultLauncherVersion[] = "1.0.0";

// Everything the windows may know of the worker's state. They read it as one consistent copy.
struct LauncherStatus {
  // Of the current state; None until the worker's first tick.
  StateId stateId = StateId::kNone;
  StatePhase phase = StatePhase::kLauncher;
  // Empty while there is no pre-download state. That state publishes each step it takes.
  std::optional<PreDownloadStep> preDownloadStep;

  std::string launcherVersion = kDefaultLauncherVersion;
  std::string localGameVersion;   // Empty when the game is not installed.
  std::string remoteGameVersion;  // The newest one known from the server.
  std::string displayVersion;     // The dotted form of localGameVersion.
  std::string activityBaseUrl;    // Base address of the news page.

  std::string preDownloadTarget;
  int64_t preDownloadBytes = 0;
  bool preDownloadWanted = false;
  bool preDownloadPausedByUser = false;

  bool firstStart = false;          // There was no valid settings file at this start.
  bool closeChoicePending = false;  // The user has yet to say what the close button does.
  bool languageChanged = false;     // The main window has yet to apply a new language.
  bool launchAfterFlow = false;     // Start the game when the flow comes to rest.
  // The flow came to rest to start the game, since the player's latest request. Holds back the flows that the windows
  // would start by themselves, so that one request starts the game once.
  bool gameStartedForRequest = false;

  // Downloads that only the replacement process can put in place.
  bool launcherUpdatePending = false;
  bool cefUpdatePending = false;
  bool fontUpdatePending = false;

  bool errorBoxShown = false;  // Holds back automatic restarts; every new state clears it.
  bool msgBoxOpen = false;     // Set by ShowMsgBox; the box clears it when it closes.
  bool msgBoxEverShown = false;

  bool GameUpdatePending() const {
    return !localGameVersion.empty() && !remoteGameVersion.empty() && localGameVersion != remoteGameVersion;
  }
  bool SelfUpdatePending() const { return launcherUpdatePending || cefUpdatePending || fontUpdatePending; }
};

enum class ResourcesReload { kRemoved = -1, kNone = 0, kInstalled = 1 };

// What one state leaves for a later one. Worker thread only.
struct FlowData {
  // From the directory answer.
  int32_t patchOption = 2;  // Above 0: use patches; 1: the in-memory applier.
  bool useWebExtraParam = false;
  bool preDlcCheck = false;
  bool forceUpdateLauncher = false;

  bool updatePromptArmed = true;
  ResourcesReload resourcesReload = ResourcesReload::kNone;
  bool patchExtensionFlag = false;  // Patch files end in ".pndiff" instead of ".patch".
  std::string fetchingGameVersion;
  std::string publicIp;
  std::vector<std::string> preDownloadFolders;
  std::optional<uint32_t> lastContentReload;  // A tick count; empty until the first reload.
};
