// The controller's life, its state machine and the commands that cross threads.
#include "engine/launcher_controller.h"

#include <utility>

#include "base/path_util.h"
#include "base/string_util.h"
#include "base/web_address.h"
#include "engine/automatic_start.h"
#include "engine/engine_threads.h"
#include "engine/pre_download_folders.h"
#include "engine/states/pre_download_state.h"
#include "engine/states/prepare_state.h"
#include "services/download/downloader.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"
#include "services/system/self_update.h"

namespace {

constexpr wchar_t kChannelConfigFile[] = L"common_config_CHANNEL_CN.json";
constexpr wchar_t kGeneralConfigFile[] = L"common_config.json";

LauncherController* instance = nullptr;

// How the settings event tells of a switch: nothing unless the user changed it.
std::string ChangeCode(bool changed, bool value, const char* on, const char* off) {
  if (!changed) return "";
  return value ? on : off;
}

}  // namespace

LauncherController::LauncherController(FrontEnd& front_end, const EngineOptions& options)
    : frontEnd_(front_end), options_(options) {
  instance = this;
}

LauncherController::~LauncherController() { instance = nullptr; }

LauncherController& LauncherController::GetInstance() { return *instance; }

Downloader& LauncherController::downloader() { return Downloader::GetInstance(); }

void LauncherController::Initialize() {
  const bool first_start = store_.Load();
  status_.Update([&](LauncherStatus& status) { status.firstStart = status.closeChoicePending = first_start; });
  InstallBuiltInFonts(fontSetup_);
}

void LauncherController::OpenResourceZip() {
  if (FileExists(kResourceArchiveName)) {
    // A copy is opened, so that an update can replace the archive while the launcher runs.
    frontEnd_.CloseResourceArchive();
    const std::wstring copy = JoinPath(GetUpdateDirW(), base::Utf8ToWide(kResourceArchiveCopyName));
    MakeParentDirs(copy);
    if (CopyFileAtomically(kResourceArchiveName, copy) && frontEnd_.OpenResourceArchive(copy)) return;
  }
  frontEnd_.OpenResourceArchive({});
}

bool LauncherController::LoadCommonConfig() {
  std::optional<std::string> text = frontEnd_.ReadThemeFile(kChannelConfigFile);
  if (!text) text = frontEnd_.ReadThemeFile(kGeneralConfigFile);
  std::optional<CommonConfig> config = ParseCommonConfig(text.value_or(""), settings().language);
  if (!config) return false;

  commonConfig_ = std::move(*config);
  for (const auto& [id, replacement] : commonConfig_.textOverrides) frontEnd_.SetTextOverride(id, replacement);
  return true;
}

void LauncherController::AcceptSelfUpdate() {
  if (!mainWindow()) return;
  restartAfterSelfUpdate_ = true;
  frontEnd_.CloseMainWindow();
}

void LauncherController::StartPendingSelfUpdate() {
  const LauncherStatus status = Snapshot();
  if (!status.SelfUpdatePending() && !restartAfterSelfUpdate_) return;
  if (status.fontUpdatePending) {
    std::map<std::wstring, uint32_t> fonts_in_use;
    UninstallBuiltInFonts(fonts_in_use);
  }
  StartSelfUpdate(restartAfterSelfUpdate_ ? kLauncherExecutablePath : std::wstring(), status.launcherUpdatePending);
}

void LauncherController::ResetVersionKeys() {
  downloader().Init(downloadHost_, options_.timeouts);
  flow_ = {};
  flow_.preDownloadFolders = ListPreDownloadFolders();
  versionMaps_ = {};
  workerStarted_ = false;
  LoadLauncherVersion();
  LoadGameVersion();
}

void LauncherController::Tick() {
  if (!std::exchange(workerStarted_, true)) SetState(std::make_unique<PrepareState>(StatePhase::kLauncher));
  states_.Tick();
  downloader().Pump();
}

void LauncherController::Shutdown() {
  downloader().Shutdown();
  states_.Shutdown();
  versionMaps_ = {};
}

void LauncherController::SetState(std::unique_ptr<State> next) { states_.SetState(std::move(next)); }

PreDownloadState* LauncherController::preDownloadState() const {
  return static_cast<PreDownloadState*>(states_.preDownload());
}

void LauncherController::RestartGameFlow(bool launch_after, bool honour_disable, bool unasked) {
  RestartFlow(StatePhase::kGame, launch_after && !(honour_disable && gate().DisableAutoEnterGame), unasked);
}

void LauncherController::RestartLauncherCheck() { RestartFlow(StatePhase::kLauncher, false, false); }

void LauncherController::RestartFlow(StatePhase phase, bool launch_after, bool unasked) {
  PostToWorker([=, this] {
    // Decided here, with the swap: the windows may have asked before they heard that the game was started, or that a
    // flow of theirs runs already. A flow that nobody asked for after a start would start the game again, and its end
    // would ask for the next; one that replaced a running flow would only start it over.
    bool dropped = false;
    status_.Update([&](LauncherStatus& status) {
      dropped = unasked && (status.gameStartedForRequest || status.stateId != StateId::kEnterGame);
      if (dropped) return;
      // Set with the swap and no sooner, or the flow being replaced could start an unchecked game.
      status.launchAfterFlow = launch_after;
      status.gameStartedForRequest = false;
    });
    if (!dropped) SetState(std::make_unique<PrepareState>(phase));
  });
}

void LauncherController::TogglePause() {
  PostToWorker([this, &transfers = downloader()] {
    // Recorded with the toggle itself: the windows hear of it later, when the pre-download may have ended already,
    // and a pause left standing would keep the next version's offer from being checked again.
    const PreDownloadState* const pre_download = preDownloadState();
    if (pre_download && pre_download->step() == PreDownloadStep::kDownloading) {
      status_.Set(&LauncherStatus::preDownloadPausedByUser, !transfers.IsPaused());
    }
    transfers.IsPaused() ? transfers.Resume() : transfers.Pause();
  });
}

void LauncherController::StartPreDownload() {
  PostToWorker([this] {
    if (!states_.preDownload()) states_.BeginPreDownload(std::make_unique<PreDownloadState>());
  });
}

void LauncherController::StopPreDownload() {
  PostToWorker([this] { EndPreDownload(); });
}

void LauncherController::ReloadResources(std::function<void()> done) {
  PostToUi([this, done = std::move(done)] {
    OpenResourceZip();
    ReloadSkinAndConfig();
    PostToWorker([this, done] {
      flow_.resourcesReload = ResourcesReload::kNone;
      done();
    });
  });
}

void LauncherController::SwitchLanguageTask(const std::wstring& code) {
  if (code == frontEnd_.GetLanguage()) return;
  ApplyBuiltInFontFaces(fontSetup_);
  frontEnd_.SetLanguage(code, fontSetup_);
  ReloadSkinAndConfig();
}

void LauncherController::ReloadSkinAndConfig() {
  frontEnd_.ReloadSkin();
  if (LoadCommonConfig()) PostToMainWindow(LauncherWindowMessage::ConfigReloaded);
}

void LauncherController::OpenLink(const std::string& key, bool lookup) {
  const auto entry = commonConfig_.urlMap.find(key);
  if (!mainWindow() || (lookup && entry == commonConfig_.urlMap.end())) return;
  // Links come from downloaded files and web pages, and the shell would run anything, as administrator.
  const std::string& url = lookup ? entry->second : key;
  if (base::IsWebAddress(url)) options_.openUrl(mainWindow(), base::Utf8ToWide(url));
}

void LauncherController::ApplySettings(const LauncherSettings& edited) {
  const LauncherSettings old = settings();
  const bool language_changed = edited.languageType != old.languageType;
  LauncherSettings now = edited;
  now.language = language_changed ? LanguageCode(now.languageType) : old.language;
  if (now == old) return;

  const bool start_changed = now.automaticStart != old.automaticStart;
  if (start_changed) now.automaticStart = SetAutomaticStart(now.automaticStart, base::GetModuleFilePath(nullptr));
  store_.settings().Update([&](LauncherSettings& settings) { settings = now; });
  SaveSettings();

  if (now.downloadLimit != old.downloadLimit || now.downloadSpeed != old.downloadSpeed) {
    downloader().ApplySpeedLimit(SpeedProfile::kGame);
  }
  if (now.predlcLimit != old.predlcLimit || now.predlcSpeed != old.predlcSpeed) {
    downloader().ApplySpeedLimit(SpeedProfile::kPreDownload);
  }
  if (language_changed) status_.Set(&LauncherStatus::languageChanged, true);
  // The player asks for updates: one that waits may now start by itself, also after the game was started.
  if (now.autoUpdate && !old.autoUpdate) status_.Set(&LauncherStatus::gameStartedForRequest, false);

  ReportSettings(ChangeCode(start_changed, now.automaticStart, "1", "0"),
                 ChangeCode(now.closeToHide != old.closeToHide, now.closeToHide, "1", "2"),
                 now.downloadLimit ? now.downloadSpeed : 0, now.predlcLimit ? now.predlcSpeed : 0);
}

void LauncherController::SetGamePath(const std::wstring& path) {
  store_.settings().Set(&LauncherSettings::gamePath, path);
}

void LauncherController::SetCloseToHide(bool close_to_hide) {
  store_.settings().Set(&LauncherSettings::closeToHide, close_to_hide);
}

void LauncherController::PostToMainWindow(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  notifier_.PostToMainWindow(message, wparam, lparam);
}

void LauncherController::PostToGame(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  notifier_.PostToGame(message, wparam, lparam);
}

void LauncherController::ShowMsgBox(HWND owner, const std::wstring& title_id, const std::wstring& text_id,
                                    const std::wstring& no_button_id, const std::wstring& yes_button_id,
                                    DialogCallback callback, bool swap_buttons) {
  dialogs_.ShowMsgBox({.owner = owner,
                       .titleId = title_id,
                       .textId = text_id,
                       .noButtonId = no_button_id,
                       .yesButtonId = yes_button_id,
                       .callback = std::move(callback),
                       .swapButtons = swap_buttons});
}

void LauncherController::PostMsgBoxRequest(MsgBoxRequest request) { dialogs_.PostMsgBoxRequest(std::move(request)); }

void LauncherController::ShowOptionsBox(const std::wstring& text_id, const std::wstring& group_name,
                                        const std::vector<std::wstring>& option_text_ids,
                                        const std::wstring& confirm_text_id, DialogCallback callback) {
  dialogs_.ShowOptionsBox({.textId = text_id,
                           .groupName = group_name,
                           .optionTextIds = option_text_ids,
                           .confirmTextId = confirm_text_id,
                           .callback = std::move(callback)});
}
