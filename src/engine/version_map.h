// The list of an installation's files with their digests: reading and comparing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/states/state_id.h"

namespace Json {
class Value;
}

inline constexpr char kGameMapFile[] = "version_map.txt";
inline constexpr char kTmpGameMapFile[] = "tmp_version_map.txt";
inline constexpr char kLauncherMapFile[] = "launcher_version_map.txt";
inline constexpr char kTmpLauncherMapFile[] = "tmp_launcher_version_map.txt";
inline constexpr char kPreDownloadMapFile[] = "predownload_version_map.txt";
inline constexpr char kTmpPreDownloadMapFile[] = "tmp_predownload_version_map.txt";

// The launcher's skin, and the copy of it in the update folder that the running launcher has open.
inline constexpr char kResourceArchiveName[] = "resources.zip";
inline constexpr char kResourceArchiveCopyName[] = "tmp_resources.zip";

// A map read from the root form keeps its version in the digest of this pseudo-entry.
inline constexpr char kVersionEntry[] = "version";

struct VersionEntry {
  std::string md5;  // As MD5 writes it, when it is a digest at all: the readers take hex digits of either case.
  int32_t size = 0;

  bool operator==(const VersionEntry&) const = default;
};

// Keyed by relative path, UTF-8 with forward slashes.
using VersionMap = std::map<std::string, VersionEntry>;

// The maps that one product's update works with.
struct VersionMapSet {
  VersionMap local;   // Installed (or already pre-downloaded) files.
  VersionMap remote;  // The server's files.
  VersionMap update;  // What has to be downloaded.
  VersionMap patch;   // Target path to the digest and size of its patch file.
};

struct VersionMaps {
  VersionMapSet launcher;
  VersionMapSet game;
  VersionMapSet preDownload;

  VersionMapSet& ForPhase(StatePhase phase) { return phase == StatePhase::kLauncher ? launcher : game; }
};

// The readers take the list form and the root form. They refuse a map whole, leaving `map` as it
// was, when a path could lead out of its folder, a size is negative or too large, or a digest or
// the version is neither empty nor usable as a file name. So nothing in a map leads out of a folder.
bool VersionMapFromJson(const Json::Value& root, VersionMap& map, std::string& error);
bool ParseVersionMap(std::string_view text, VersionMap& map, std::string& error);
// Empties `map` first.
bool LoadVersionMapFile(const std::wstring& path, VersionMap& map, std::string& error);

// The version of a root-form map; empty for the list form, which only its text can tell.
std::string GetVersionMapVersion(const VersionMap& map);
// The version of a map text or file in either form; `fallback` when it has no usable one.
std::string ReadMapTextVersion(std::string_view text, const std::string& fallback = {});
std::string ReadMapFileVersion(const std::wstring& path, const std::string& fallback = {});

// Fills `update` with the remote entries that `local` lacks or has with another digest, and
// appends to `local_only` the paths that the server no longer lists. Only those stay in `local`.
void DiffVersionMaps(VersionMap& local, const VersionMap& remote, VersionMap& update,
                     std::vector<std::string>& local_only);
