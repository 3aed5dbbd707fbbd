// Decides what is fetched for each file that has to be updated: the file itself or its patch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/version_map.h"

inline constexpr char kPatchListFile[] = "patch_list.txt";

struct PlannedFile {
  std::string path;  // As the map has it.
  VersionEntry content;
  std::string stagedName;  // Where the new file waits, relative to the update folder.

  bool isPatch = false;
  std::string requestPath;
  std::string downloadName;  // Relative to the update folder.
  VersionEntry download;
  bool downloadVerified = false;  // Its digest has been checked.
};

using DownloadPlan = std::vector<PlannedFile>;

// The patches in the answer to a request for the patch list: none when it failed or is not a list.
VersionMap ReadPatchList(int code, std::string_view body);

// The name to probe for. If the servers have it, all patches end in ".patch", else in ".pndiff".
std::string ChoosePatchProbe(const VersionMap& patches);

// In the order of `update`. `patch_folder` is the request path of the patches, with its trailing slash.
DownloadPlan PlanDownloads(StatePhase phase, const VersionMap& update, const VersionMap& patches,
                           const std::string& patch_folder, bool pndiff);

// Keeps one file for each digest, for a folder in which downloads are named after theirs.
DownloadPlan WithoutTwins(DownloadPlan plan);

int64_t DownloadSize(const DownloadPlan& plan);
