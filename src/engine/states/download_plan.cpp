// Decides what is fetched for each file that has to be updated.
#include "engine/states/download_plan.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/string_util.h"
#include "engine/apply_list.h"
#include "engine/game_process.h"
#include "engine/states/deferred_files.h"
#include "engine/states/installation.h"
#include "engine/states/map_paths.h"
#include "services/download/resume_file.h"
#include "services/files/paths.h"
#include "services/system/self_update.h"

namespace {

constexpr char kPatchExtension[] = ".patch";
constexpr char kPndiffExtension[] = ".pndiff";
constexpr char kStagedExtension[] = ".staged";

// A release may hold both "boot" and "boot.cfg", and the second name is also that of the first one's resume file.
bool IsSideFileOfAnother(const std::string& path, const VersionMap& update) {
  const std::string stem = path.substr(0, path.rfind('.'));
  const bool is_side_file =
      path == ResumeFilePath(stem) || path == stem + kPatchExtension || path == stem + kPndiffExtension;
  return is_side_file && update.contains(stem);
}

// The game's downloads share the update folder with the launcher's records and with its files that wait for the exit.
bool IsLaunchersPlace(const std::string& path) {
  const std::string folded = FoldPath(path);
  const std::string records[] = {UpdateFolderPath(kApplyListFile), UpdateFolderPath(kResourceArchiveCopyName),
                                 GetFontUpdateListPath(), GetPreDownloadDirA()};
  return ClassifyLauncherFile(folded) != LauncherFileKind::kOrdinary ||
         std::ranges::count(records, UpdateFolderPath(folded)) > 0;
}

}  // namespace

VersionMap ReadPatchList(int code, std::string_view body) {
  VersionMap patches;
  std::string error;
  if (code >= 0) ParseVersionMap(body, patches, error);
  patches.erase(kVersionEntry);
  return patches;
}

std::string ChoosePatchProbe(const VersionMap& patches) {
  const std::string game = base::WideToUtf8(kGameExeName);
  // An update that leaves the executable alone has no patch for it under either name.
  return (patches.empty() || patches.contains(game) ? game : patches.begin()->first) + kPatchExtension;
}

DownloadPlan PlanDownloads(StatePhase phase, const VersionMap& update, const VersionMap& patches,
                           const std::string& patch_folder, bool pndiff) {
  DownloadPlan plan;
  plan.reserve(update.size());
  for (const auto& [path, content] : update) {
    PlannedFile& file = plan.emplace_back();
    file.path = path;
    file.content = content;
    const bool name_taken = IsSideFileOfAnother(path, update) || (phase == StatePhase::kGame && IsLaunchersPlace(path));
    file.stagedName = name_taken ? path + kStagedExtension : path;

    const auto patch = patches.find(path);
    file.isPatch = patch != patches.end();
    file.downloadName = file.isPatch ? path + (pndiff ? kPndiffExtension : kPatchExtension) : file.stagedName;
    file.requestPath = file.isPatch ? patch_folder + file.downloadName : path;
    file.download = file.isPatch ? patch->second : content;
  }
  return plan;
}

DownloadPlan WithoutTwins(DownloadPlan plan) {
  DownloadPlan unique;
  std::set<std::string> digests;
  for (PlannedFile& file : plan) {
    if (digests.insert(file.download.md5).second) unique.push_back(std::move(file));
  }
  return unique;
}

int64_t DownloadSize(const DownloadPlan& plan) {
  int64_t total = 0;
  for (const PlannedFile& file : plan) total += file.download.size;
  return total;
}
