// The first step of either phase: describes what is installed and asks the directory service.
#include "engine/states/prepare_state.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/string_util.h"
#include "engine/apply_list.h"
#include "engine/engine_options.h"
#include "engine/launcher_controller.h"
#include "engine/states/check_version_state.h"
#include "engine/states/deferred_files.h"
#include "engine/states/directory_answer.h"
#include "engine/states/file_staging.h"
#include "engine/states/pre_download_offer.h"
#include "engine/states/pre_download_state.h"
#include "engine/states/request_remote_state.h"
#include "engine/states/state_requests.h"
#include "engine/states/transitions.h"
#include "services/download/downloader.h"
#include "services/files/directories.h"
#include "services/files/file_digest.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"
#include "services/system/built_in_fonts.h"
#include "services/system/quit_requested.h"
#include "services/system/self_update.h"

namespace {

void RequestPublicIp(LauncherController& controller) {
  const auto on_answer = [&controller](int, int code, const std::string&, const char* body, int length,
                                       const std::string&) {
    controller.OnPublicIp(code, {body, static_cast<size_t>(length)});
  };
  controller.downloader().Get(controller.options().publicIpUrl, "", on_answer, static_cast<int>(StateId::kPrepare));
}

// The update needs the download engine for itself. A pre-download that was running starts again afterwards.
void SuspendPreDownload(LauncherController& controller) {
  const PreDownloadState* pre_download = controller.preDownloadState();
  if (pre_download && pre_download->step() == PreDownloadStep::kDownloading) {
    controller.downloader().ReportSpeed("pause");
    controller.downloader().CancelAll(SpeedProfile::kGame);
    controller.status().Update(
        [](LauncherStatus& status) { status.preDownloadWanted = !status.preDownloadPausedByUser; });
    ShowPreDownloadPanel(PreDlcPanelId::kKeep, -1);
    TellGameOfPreDownload(GamePreDlcCode::kHeld);
  }
  controller.EndPreDownload();
}

// An answer that would not fit into the error box is left in a file.
std::string QuoteAnswer(std::string_view body) {
  constexpr size_t kLongestQuote = 128;
  if (body.size() <= kLongestQuote) return std::string(body);
  MakeDirsW(GetExceptionDirW());
  WriteStringToFileW(JoinPath(GetExceptionDirW(), L"response.txt"), body);
  return "The information has been saved to file:exception/response.txt";
}

}  // namespace

int HashProgressPercent(size_t files_left, size_t files_queued) {
  constexpr float kShareOfBar = 90;
  return static_cast<int>((1.0f - static_cast<float>(files_left) / static_cast<float>(files_queued)) * kShareOfBar);
}

void PrepareState::Enter(State* /*previous*/) {
  auto& controller = LauncherController::GetInstance();
  if (!IsGamePhase() && controller.flow().publicIp.empty()) RequestPublicIp(controller);
  SuspendPreDownload(controller);
  controller.PostToMainWindow(LauncherWindowMessage::RefreshState);
  controller.FindGameWindows();

  IsGamePhase() ? PrepareGameCheck() : PrepareLauncherCheck();
  hashTotal_ = hashQueue_.size();
  RequestFromDirectory(*this, BuildGateRequest());
}

void PrepareState::Tick() {
  auto& controller = LauncherController::GetInstance();
  while (!hashQueue_.empty()) {
    if (QuitRequested) return;
    const bool hashed = HashFile(hashQueue_.front());
    hashQueue_.pop_front();
    if (hashed) {
      controller.PostToMainWindow(LauncherWindowMessage::CheckProgress, 0,
                                  HashProgressPercent(hashQueue_.size(), hashTotal_));
    }
  }

  if (result_ == Result::kFinished) RecordUnpatchableFiles();
  if (result_ == Result::kPending) return;
  if (result_ == Result::kFailed) return ApplyFailureRule(phase(), error_);
  if (remoteMapCarried_) return controller.SetState(std::make_unique<CheckVersionState>(phase()));
  controller.SetState(std::make_unique<RequestRemoteState>(phase()));
}

void PrepareState::OnResponse(int code, const std::string& url, std::string_view body, const std::string& error) {
  if (code < 0) return Fail({code, "Request Failed:" + error, url});
  IsGamePhase() ? OnGameDirectory(body) : OnLauncherDirectory(body);
}

VersionMap& PrepareState::LocalMap() const {
  return LauncherController::GetInstance().versionMaps().ForPhase(phase()).local;
}

void PrepareState::PrepareLauncherCheck() {
  MakeDirsW(GetUpdateDirW());
  MakeDirsW(GetExceptionDirW());
  LauncherController::GetInstance().flow().resourcesReload = ResourcesReload::kNone;

  if (!LoadInstalledMap(LoadDeferredFiles())) {
    hashQueue_.push_back(kResourceArchiveName);
    for (const BuiltInFont& font : {kHanSansRegular, kHanSansBold, kLomaRegular, kLomaBold}) {
      hashQueue_.push_back(base::WideToUtf8(font.fileName));
    }
    QueueFolder(installation_.PathOf("cef"), {});
  }
  // The map is installed before the executable is replaced, and the replacement may never have happened.
  Distrust(kLauncherExecutableName);
  HashFile(kLauncherExecutableName);
  // No repair covers the archive, and a damaged one is passed over at every start until it is fetched again.
  if (LocalMap().contains(kResourceArchiveName)) {
    Distrust(kResourceArchiveName);
    HashFile(kResourceArchiveName);
  }
}

void PrepareState::PrepareGameCheck() {
  ApplyList applied;
  ReadApplyList(UpdateFolderPath(kApplyListFile), applied);
  std::set<std::string> touched(applied.fileList.begin(), applied.fileList.end());

  for (const FileAlias& file : kFileAliases) {
    const std::string original = installation_.PathOf(file.name);
    const std::string alias = installation_.PathOf(file.alias);
    // An alias that cannot be made is left to the apply step, which can say so.
    if (FileExists(original) && !FileExists(alias) && !CopyFileAtomically(original, alias)) touched.insert(file.name);
  }

  if (!LoadInstalledMap(std::move(touched))) {
    QueueFolder(installation_.folder(), {"save", "update", "exception", "cef_temp"});
  }
}

// Files that an unfinished update has `touched`, or its journal lists, are queued for hashing. So the comparison sees
// them as they are, whichever version that update was for and wherever it was cut off.
bool PrepareState::LoadInstalledMap(std::set<std::string> touched) {
  std::string error;
  const bool loaded =
      LoadVersionMapFile(base::Utf8ToWide(installation_.PathOf(installation_.MapName())), LocalMap(), error);

  if (std::optional<UpdateJournal> journal = installation_.ReadJournal()) {
    touched.merge(journal->touched);
  } else {
    for (const auto& [entry, content] : LocalMap()) touched.insert(entry);
  }
  std::erase_if(touched, [](const std::string& entry) { return !IsSafeRelativePath(entry); });
  journal_.touched = std::move(touched);
  if (!loaded) return false;

  for (const std::string& entry : journal_.touched) {
    Distrust(entry);
    hashQueue_.push_back(entry);
  }
  return true;
}

void PrepareState::Distrust(const std::string& entry) { distrusted_.insert(LocalMap().extract(entry)); }

void PrepareState::QueueFolder(const std::string& folder, const std::list<std::string>& skip_names) {
  std::list<std::string> files;
  ListFilesRecursiveA(folder, files, skip_names);
  const size_t prefix_length = installation_.PathOf("").size();
  for (std::string& file : files) {
    std::ranges::replace(file, '\\', '/');
    hashQueue_.push_back(file.substr(prefix_length));
  }
}

// A file that cannot be read stays out of the map, and so is downloaded again.
bool PrepareState::HashFile(const std::string& entry) {
  const std::optional<FileDigest> digest = ComputeFileMd5(installation_.PathOf(entry));
  if (digest) LocalMap()[entry] = {digest->md5, digest->size};
  return digest.has_value();
}

// Patches are made for the files of the installed map, and are of no use for those that turned out to differ from it.
void PrepareState::RecordUnpatchableFiles() {
  VersionMap& local = LocalMap();
  for (const std::string& entry : journal_.touched) {
    // An update that was cut off between a file and its alias has to install both again.
    const std::optional<std::string> alias = installation_.AliasOf(entry);
    if (alias && local.contains(entry) && !HasContent(*alias, local[entry])) local.erase(entry);
  }
  for (const auto& [entry, recorded] : distrusted_) {
    const auto found = local.find(entry);
    if (found == local.end() || found->second.md5 != recorded.md5) journal_.fetchWhole.insert(entry);
  }
  MakeDirsA(installation_.folder());
  if (auto failure = installation_.AddToJournal(journal_)) Fail(std::move(*failure));
}

void PrepareState::OnLauncherDirectory(std::string_view body) {
  auto& controller = LauncherController::GetInstance();
  const LauncherDirectory directory = ParseLauncherDirectory(body);
  FlowData& flow = controller.flow();
  flow.patchOption = directory.patchOption.value_or(flow.patchOption);
  flow.useWebExtraParam = directory.useWebExtraParam.value_or(flow.useWebExtraParam);
  flow.preDlcCheck = directory.preDlcCheck.value_or(flow.preDlcCheck);
  if (directory.transToGame) WriteStringToFileA(JoinPath(GetSaveDirA(), kTransToGameFile), *directory.transToGame);
  if (!directory.contentServers) return Fail({});

  controller.downloader().SetCdnList(*directory.contentServers);
  if (directory.activityBaseUrl) controller.status().Set(&LauncherStatus::activityBaseUrl, *directory.activityBaseUrl);
  flow.forceUpdateLauncher = directory.forceUpdateLauncher;
  result_ = Result::kFinished;
}

void PrepareState::OnGameDirectory(std::string_view body) {
  auto& controller = LauncherController::GetInstance();
  std::string error;
  const std::optional<GameDirectory> directory = ParseGameDirectory(body, error);
  if (!directory) return Fail({.errorMessage = error, .errorDetail = QuoteAnswer(body)});

  controller.downloader().SetCdnList(directory->contentServers);
  result_ = Result::kFinished;
  remoteMapCarried_ = ParseServerMap(directory->versionMap, controller.versionMaps().game.remote, error);
  if (!remoteMapCarried_) return;
  if (auto failure = installation_.StoreServerMap(directory->versionMap)) return Fail(std::move(*failure));
  controller.status().Set(&LauncherStatus::remoteGameVersion, ReadMapTextVersion(directory->versionMap));
}
