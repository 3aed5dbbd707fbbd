// The folder that a phase brings up to date, and the files that record how far it has come.
#include "engine/states/installation.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "base/string_util.h"
#include "engine/apply_list.h"
#include "engine/launcher_controller.h"
#include "engine/states/map_paths.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/paths.h"

namespace {

// Two names, because the game may be installed in the launcher's own folder.
constexpr char kGameJournalFile[] = "tmp_update_journal.txt";
constexpr char kLauncherJournalFile[] = "tmp_launcher_update_journal.txt";

constexpr struct {
  const char* key;
  std::set<std::string> UpdateJournal::*paths;
} kJournalMembers[] = {{"touched", &UpdateJournal::touched}, {"fetchWhole", &UpdateJournal::fetchWhole}};

// Renamed and never deleted: it may hold what the player has put there.
bool SetAside(const std::string& path) {
  std::string name = path + ".~old";
  while (FileExists(name) || IsDirectoryA(name)) name += '~';
  return ::MoveFileW(NativePath(path).c_str(), NativePath(name).c_str());
}

}  // namespace

StateError WriteFailure(const std::string& path) {
  return {.errorMessage = "Write Failed:" + std::to_string(GetLastError()), .errorDetail = path};
}

bool ParseServerMap(std::string_view text, VersionMap& map, std::string& error) {
  if (!ParseVersionMap(text, map, error)) return false;
  if (const std::optional<std::string> entry = FindClashingEntry(map)) {
    error = "Invalid entry: " + *entry;
    return false;
  }
  const auto has_digest = [](const auto& entry) { return !entry.second.md5.empty(); };
  if (std::ranges::any_of(map, has_digest) || !ReadMapTextVersion(text).empty()) return true;
  error = "the map is empty";
  return false;
}

std::string UpdateFolderPath(std::string_view name) { return JoinPath(GetUpdateDirA(), name); }

Installation::Installation(StatePhase phase)
    : isGame_(phase == StatePhase::kGame),
      folder_(isGame_ ? base::WideToUtf8(LauncherController::GetInstance().settings().gamePath) : ".") {}

std::string Installation::PathOf(std::string_view entry) const { return JoinPath(folder_, entry); }

const char* Installation::MapName() const { return isGame_ ? kGameMapFile : kLauncherMapFile; }

std::optional<std::string> Installation::AliasOf(std::string_view entry) const {
  for (const FileAlias& file : kFileAliases) {
    if (isGame_ && entry == file.name) return PathOf(file.alias);
  }
  return std::nullopt;
}

bool Installation::MoveIn(const std::string& source, std::string_view entry) const {
  const auto move = [&, target = PathOf(entry)] {
    MakeParentDirs(target);
    return MoveFileAtomically(source, target);
  };
  if (move()) return true;
  // A release may turn a file into a folder or back, and what it drops is never deleted.
  const std::optional<std::string> obstacle = FindObstacle(folder_, entry);
  return obstacle && SetAside(*obstacle) && move();
}

std::optional<StateError> Installation::StoreServerMap(std::string_view text) const {
  const std::string path = ServerMapPath();
  MakeDirsA(folder_);
  if (!WriteFileAtomically(path, text)) return WriteFailure(path);
  return std::nullopt;
}

std::optional<StateError> Installation::PromoteServerMap(std::set<std::string> deferred) const {
  const std::string path = PathOf(MapName());
  if (!MoveFileAtomically(ServerMapPath(), path)) return WriteFailure(path);

  // What is left of the records if this fails only costs the next run some hashing.
  WriteJournal({.touched = std::move(deferred)});
  auto& controller = LauncherController::GetInstance();
  if (isGame_) {
    RemoveFile(UpdateFolderPath(kApplyListFile));
    controller.LoadGameVersion();
  } else {
    controller.LoadLauncherVersion();
  }
  return std::nullopt;
}

std::optional<UpdateJournal> Installation::ReadJournal() const {
  UpdateJournal journal;
  if (!FileExists(JournalPath())) return journal;
  const Json::Value root = ReadJsonFile(JournalPath()).value_or(Json::Value());
  for (const auto& [key, paths] : kJournalMembers) {
    const Json::Value& list = JsonMember(root, key);
    if (!list.isArray()) return std::nullopt;
    for (std::string& path : JsonTexts(list)) (journal.*paths).insert(std::move(path));
  }
  return journal;
}

std::optional<StateError> Installation::AddToJournal(const UpdateJournal& more) const {
  const std::optional<UpdateJournal> stored = ReadJournal();
  UpdateJournal journal = stored.value_or(UpdateJournal());
  for (const auto& [key, paths] : kJournalMembers) (journal.*paths).insert((more.*paths).begin(), (more.*paths).end());

  const std::string path = JournalPath();
  if (journal != stored && !WriteJournal(journal)) return WriteFailure(path);
  return std::nullopt;
}

std::string Installation::ServerMapPath() const { return PathOf(isGame_ ? kTmpGameMapFile : kTmpLauncherMapFile); }

std::string Installation::JournalPath() const { return PathOf(isGame_ ? kGameJournalFile : kLauncherJournalFile); }

bool Installation::WriteJournal(const UpdateJournal& journal) const {
  if (journal == UpdateJournal()) return RemoveFile(JournalPath());
  Json::Value root;
  for (const auto& [key, paths] : kJournalMembers) {
    Json::Value& list = root[key] = Json::Value(Json::arrayValue);
    for (const std::string& path : journal.*paths) list.append(path);
  }
  return WriteJsonFile(JournalPath(), root);
}
