// Where every run of the flow comes to rest.
#include "engine/states/enter_game_state.h"

#include <utility>

#include "engine/launcher_controller.h"
#include "engine/server_lists.h"
#include "engine/states/directory_answer.h"
#include "engine/states/download_plan.h"
#include "engine/states/installation.h"
#include "engine/states/pre_download_offer.h"
#include "engine/states/state_requests.h"
#include "engine/versions.h"
#include "services/download/downloader.h"
#include "services/files/directories.h"
#include "services/files/file_digest.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

namespace {

constexpr uint32_t kMinute = 60'000;
constexpr uint32_t kHour = 60 * kMinute;

uint32_t PeriodOr(int32_t minutes, uint32_t fallback) {
  constexpr int32_t kMostMinutes = 99;
  return minutes >= 1 && minutes <= kMostMinutes ? minutes * kMinute : fallback;
}

// What has never happened is due, however short a time the machine has been up.
bool IsDue(std::optional<uint32_t> last, uint32_t period, uint32_t now) { return !last || now - *last >= period; }

void ShowNotice(LauncherController& controller, const std::wstring& text_id) {
  controller.ShowMsgBox(nullptr, L"STRING_ERROR_NOTICE", text_id, {}, L"STRING_CONFIRM");
}

void OfferSelfUpdate(LauncherController& controller) {
  const bool forced = controller.flow().forceUpdateLauncher;
  controller.PostToMainWindow(LauncherWindowMessage::ShowMain);
  controller.ShowMsgBox(nullptr, L"STRING_UPDATE_NOTICE", L"STRING_UPDATE_LAUNCHER", forced ? L"" : L"STRING_CANCEL",
                        L"STRING_CONFIRM", [&controller, forced](int answer) {
                          if (forced || answer != kAnswerNo) controller.AcceptSelfUpdate();
                        });
}

void HandOverSavedFiles(const Installation& game) {
  const std::string game_save = game.PathOf("save");
  MakeDirsA(game_save);
  for (const char* name : {"gid.txt", kTransToGameFile}) {
    const std::string source = JoinPath(GetSaveDirA(), name);
    // A rename also does no harm when the two folders are one, where a copy and a deletion would.
    if (FileExists(source)) MoveFileAtomically(source, JoinPath(game_save, name));
  }
}

void StartGame(LauncherController& controller) {
  constexpr wchar_t kStartFailed[] = L"STRING_ERROR_CHECK_GAME_FAILED";
  const Installation game(StatePhase::kGame);
  const std::optional<FileDigest> map_digest = ComputeFileMd5(game.PathOf(kGameMapFile));
  if (!map_digest) return ShowNotice(controller, kStartFailed);

  controller.installLog().Set(&InstallLog::download, {});
  HandOverSavedFiles(game);

  std::vector<int32_t> slots;
  LauncherController::FreeGameSlots(slots);
  if (slots.empty()) return ShowNotice(controller, L"STRING_ERROR_EXCEED_MAX_GAME_INSTANCE");
  if (!controller.LaunchGame(map_digest->md5, slots.front())) return ShowNotice(controller, kStartFailed);

  controller.PostToMainWindow(LauncherWindowMessage::HideMain);
  if (controller.installLog().Exchange(&InstallLog::firstInstall, false)) controller.SaveDownloadLog();
}

}  // namespace

RestingPeriods ChooseRestingPeriods(const GateConfig& gate) {
  return {
      .contentReloadPeriod = PeriodOr(gate.RefreshInterval, 8 * kHour),
      .launcherCheckPeriod = PeriodOr(gate.UpdateInterval, 12 * kHour),
      .preDownloadCheckPeriod = PeriodOr(gate.UpdateInterval, 30 * kMinute) + kMinute,
  };
}

void EnterGameState::Enter(State* /*previous*/) {
  auto& controller = LauncherController::GetInstance();
  const LauncherStatus status = controller.Snapshot();
  const bool offer_self_update =
      status.SelfUpdatePending() && std::exchange(controller.flow().updatePromptArmed, false);
  const bool start_game = !offer_self_update && status.launchAfterFlow;
  // Before the windows hear that the flow rests, since they would start an update that they find waiting: this
  // request has had its start, also when it fails and says so.
  if (start_game) controller.status().Set(&LauncherStatus::gameStartedForRequest, true);
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  periods_ = ChooseRestingPeriods(controller.gate());
  lastLauncherCheck_ = controller.TickCount();

  if (offer_self_update) {
    OfferSelfUpdate(controller);
  } else if (start_game) {
    StartGame(controller);
  }
}

void EnterGameState::Tick() {
  auto& controller = LauncherController::GetInstance();
  const uint32_t now = controller.TickCount();
  if (IsDue(controller.flow().lastContentReload, periods_.contentReloadPeriod, now)) {
    controller.flow().lastContentReload = now;
    controller.PostToMainWindow(LauncherWindowMessage::ContentReload);
  }
  if (backgroundStep_ != BackgroundCheckStep::kIdle) return;
  controller.downloader().SendOneQueued();

  if (IsDue(lastLauncherCheck_, periods_.launcherCheckPeriod, now)) {
    lastLauncherCheck_ = now;
    controller.RestartLauncherCheck();
  } else if (IsDue(lastPreDownloadCheck_, periods_.preDownloadCheckPeriod, now) && !InstalledVersion().empty()) {
    lastPreDownloadCheck_ = now;
    backgroundStep_ = BackgroundCheckStep::kPreDownloadQuery;
    RequestFromDirectory(*this, BuildPreDownloadRequest());
  }
}

void EnterGameState::OnResponse(int code, const std::string& /*url*/, std::string_view body,
                                const std::string& /*error*/) {
  // A failed request is treated as an answer with nothing in it.
  if (code < 0) body = {};
  switch (std::exchange(backgroundStep_, BackgroundCheckStep::kIdle)) {
    case BackgroundCheckStep::kIdle:
      return;
    case BackgroundCheckStep::kPreDownloadQuery:
      return OnPreDownloadAnswer(body);
    case BackgroundCheckStep::kDirectory:
      return OnDirectoryAnswer(body);
    case BackgroundCheckStep::kRemoteGameMap:
      return OnRemoteGameMap(body);
    case BackgroundCheckStep::kPreDownloadMap:
      return OnPreDownloadMap(body);
    case BackgroundCheckStep::kPatchList:
      return OnPreDownloadPatchList(code, body);
  }
}

void EnterGameState::OnPreDownloadAnswer(std::string_view body) {
  std::string error;
  ParsePcAddrList(body, preDownloadServers_, error);
  backgroundStep_ = BackgroundCheckStep::kDirectory;
  RequestFromDirectory(*this, BuildGateRequest());
}

void EnterGameState::OnDirectoryAnswer(std::string_view body) {
  std::vector<std::string> cdn_servers;
  std::string error;
  if (!ParseDlcDirectory(body, cdn_servers, preDownloadServers_, error, preDownloadServers_.empty())) return;
  // The game's flow takes the map that the answer carries over the content servers' one, which a cache may hold back
  // for a while, and so must this look: an update that it finds and the flow does not would start again after each.
  if (const std::optional<std::string> carried = FindCarriedGameMap(body)) {
    LauncherController::GetInstance().downloader().SetCdnList(cdn_servers);
    return OnRemoteGameMap(*carried);
  }
  Ask(BackgroundCheckStep::kRemoteGameMap, cdn_servers, kGameMapFile);
}

void EnterGameState::OnRemoteGameMap(std::string_view body) {
  const std::string version = ReadMapTextVersion(body);
  if (version.empty()) return;
  auto& controller = LauncherController::GetInstance();
  controller.status().Set(&LauncherStatus::remoteGameVersion, version);
  if (controller.GameUpdatePending()) controller.PostToMainWindow(LauncherWindowMessage::GameButtonRefresh);

  if (controller.preDownloadState() || controller.status().Get(&LauncherStatus::preDownloadPausedByUser)) return;
  if (!controller.flow().preDownloadFolders.empty() && controller.CleanupPreDownloads() <= 0) {
    ShowPreDownloadPanel(PreDlcPanelId::kNone);
  }
  if (preDownloadServers_.empty()) return ShowPreDownloadPanel(PreDlcPanelId::kNone);
  Ask(BackgroundCheckStep::kPreDownloadMap, preDownloadServers_, kGameMapFile);
}

void EnterGameState::OnPreDownloadMap(std::string_view body) {
  auto& controller = LauncherController::GetInstance();
  std::string error;
  if (!ParseVersionMap(body, controller.versionMaps().preDownload.remote, error)) return;
  const std::string target = ReadMapTextVersion(body);
  if (target.empty()) return;

  controller.status().Set(&LauncherStatus::preDownloadTarget, target);
  controller.versionMaps().preDownload.patch.clear();
  if (JudgePreDownloadTarget(target) != VersionComparison::kNewer) return ShowPreDownloadPanel(PreDlcPanelId::kNone);
  if (!PatchesPossible()) return DecidePreDownload();
  Ask(BackgroundCheckStep::kPatchList, preDownloadServers_, BuildPatchRequest(kPatchListFile));
}

void EnterGameState::OnPreDownloadPatchList(int code, std::string_view body) {
  LauncherController::GetInstance().versionMaps().preDownload.patch = ReadPatchList(code, body);
  DecidePreDownload();
}

void EnterGameState::DecidePreDownload() {
  auto& controller = LauncherController::GetInstance();
  const int incomplete = controller.CheckPreDownloadComplete();
  if (incomplete <= 0) return ShowPreDownloadPanel(incomplete == 0 ? PreDlcPanelId::kFinished : PreDlcPanelId::kNone);
  if (controller.status().Get(&LauncherStatus::preDownloadWanted)) return controller.StartPreDownload();
  if (!ComparePreDownloadWithGame()) return ShowPreDownloadPanel(PreDlcPanelId::kNone);

  const DownloadPlan plan = PlanPreDownload(BuildPatchRequest(""));
  if (plan.empty()) return ShowPreDownloadPanel(PreDlcPanelId::kFinished);
  controller.status().Set(&LauncherStatus::preDownloadBytes, DownloadSize(plan));
  ShowPreDownloadPanel(PreDlcPanelId::kAvailable);
}

void EnterGameState::Ask(BackgroundCheckStep step, const std::vector<std::string>& servers, const std::string& path) {
  backgroundStep_ = step;
  LauncherController::GetInstance().downloader().SetCdnList(servers);
  RequestFromCdn(*this, path);
}
