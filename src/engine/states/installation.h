// The folder that a phase brings up to date, and the files that record how far it has come.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/states/state.h"
#include "engine/version_map.h"

// The installed map is only replaced when an update is complete, so in between it is wrong about some files. The
// journal says which. It is written once before the first file is touched, and so holds wherever a run is killed.
struct UpdateJournal {
  std::set<std::string> touched{};     // May differ from the installed map: only their digest tells.
  std::set<std::string> fetchWhole{};  // A patch will not do for these.

  bool operator==(const UpdateJournal&) const = default;
};

// The failure of a write to `path` that has just set the system's last error.
StateError WriteFailure(const std::string& path);

// ParseVersionMap, but stricter. A document with neither a digest nor a version, such as an error page in JSON, would
// make the launcher forget what it has, and a map whose entries clash could never be true of a folder.
bool ParseServerMap(std::string_view text, VersionMap& map, std::string& error);

// The path of `name` in the folder "update", where downloads wait to be installed.
std::string UpdateFolderPath(std::string_view name);

// All paths are UTF-8.
class Installation {
 public:
  // The launcher's folder, or the game's as the settings have it now.
  explicit Installation(StatePhase phase);

  const std::string& folder() const { return folder_; }
  std::string PathOf(std::string_view entry) const;
  // The name of the version map, here and on the servers.
  const char* MapName() const;
  // The copy of an installed file under its second name, for the few that have one.
  std::optional<std::string> AliasOf(std::string_view entry) const;
  // The installed file that the entry's patch was made for.
  std::string PatchBaseOf(std::string_view entry) const { return AliasOf(entry).value_or(PathOf(entry)); }

  // Makes `source` the installed file of `entry`, in one step.
  [[nodiscard]] bool MoveIn(const std::string& source, std::string_view entry) const;

  // Keeps the server's map beside the installed one until the update is complete. Returns the failure, if any.
  [[nodiscard]] std::optional<StateError> StoreServerMap(std::string_view text) const;
  // Makes it the installed one, in one step, and forgets the update's progress, except that `deferred` files are not
  // in place yet.
  [[nodiscard]] std::optional<StateError> PromoteServerMap(std::set<std::string> deferred = {}) const;

  // An empty journal when there is none; nothing when it is damaged.
  std::optional<UpdateJournal> ReadJournal() const;
  // Adds to the journal. Returns the failure, if any.
  std::optional<StateError> AddToJournal(const UpdateJournal& more) const;

 private:
  std::string ServerMapPath() const;
  std::string JournalPath() const;
  bool WriteJournal(const UpdateJournal& journal) const;

  const bool isGame_;
  const std::string folder_;
};
