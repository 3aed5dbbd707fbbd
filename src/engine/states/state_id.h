// The names by which the rest of the launcher knows where the update flow stands.
#pragma once

// Also the tag that a state's requests carry through the download engine.
enum class StateId {
  kNone = 0,
  kPrepare = 1,
  kRequestRemote = 2,
  kCheckVersion = 3,
  kRequestPatch = 4,
  kDownloadFiles = 5,
  kApplyUpdate = 6,
  kEnterGame = 7,
  kException = 8,
  kPreDownload = 9,
};

// What the flow is bringing up to date. The launcher goes first, through the same steps.
enum class StatePhase {
  kLauncher = 0,
  kGame = 1,
};

// True while an update step runs, false in the states where the flow rests.
constexpr bool IsBusy(StateId id) { return id >= StateId::kPrepare && id <= StateId::kApplyUpdate; }

enum class PreDownloadStep {
  kIdle = 0,
  kPreDownloadQuery = 1,
  kDirectoryQuery = 2,
  kVersionMap = 3,
  kPatchList = 4,
  kDownloading = 5,
  kFinish = 6,
  kFailed = 7,
};
