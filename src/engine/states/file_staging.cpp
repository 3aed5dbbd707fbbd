// Gets a new file ready in the update folder, without touching the installed one.
#include "engine/states/file_staging.h"

#include "services/download/downloader.h"
#include "services/download/resume_file.h"
#include "services/files/directories.h"
#include "services/files/file_digest.h"
#include "services/files/file_io.h"
#include "services/patch/patch_applier.h"
#include "services/system/quit_requested.h"

namespace {

using Outcome = StagingResult::Outcome;

constexpr int32_t kInMemoryPatchOption = 1;
constexpr int kInMemoryPatchError = 10000;

// A patch that was made for another file applies without complaint: only the digest of the result tells.
StagingResult ApplyPatch(const PlannedFile& file, const std::string& old_path, int32_t patch_option) {
  const std::string new_path = UpdateFolderPath(file.stagedName);
  const std::string patch_path = UpdateFolderPath(file.downloadName);
  const bool in_memory = patch_option == kInMemoryPatchOption;
  int error = in_memory ? kInMemoryPatchError : 0;
  std::string md5;
  const int result = in_memory ? ApplyPatchInMemoryA(old_path, new_path, patch_path, &md5)
                               : ApplyPatchStreamingA(old_path, new_path, patch_path, error, &md5);
  if (result == PatchResult::kSuccess && md5 == file.content.md5) return {Outcome::kReady};
  return {Outcome::kPatchFailed, error};
}

}  // namespace

bool HasContent(const std::string& path, const VersionEntry& content) {
  const std::optional<FileDigest> digest = ComputeFileMd5(path);
  return digest && digest->md5 == content.md5;
}

bool TakePreDownloadedFile(const std::string& source, const std::string& target, const std::string& md5,
                           bool keep_source) {
  if (!FileExists(source)) return false;
  const std::string source_resume = ResumeFilePath(source);
  const std::string target_resume = ResumeFilePath(target);
  const bool complete = !FileExists(source_resume);

  if (FileExists(target)) {
    // The download engine checks a finished file itself, and resumes one of the same content.
    if (!FileExists(target_resume)) return false;
    if (!complete && Downloader::ResumeFileMd5Matches(target, md5)) return false;
  }

  const auto transfer = keep_source ? CopyFileAtomically : MoveFileAtomically;
  MakeParentDirs(target);
  if (!RemoveFile(target_resume) || !transfer(source, target)) return false;
  if (!complete) transfer(source_resume, target_resume);
  return complete;
}

StagingResult StageFile(const PlannedFile& file, const Installation& installation, int32_t patch_option) {
  const std::string staged = UpdateFolderPath(file.stagedName);
  StagingResult result{Outcome::kReady};
  if (file.isPatch) {
    // An earlier run may have got this far, and then found the installed file locked.
    if (!HasContent(staged, file.content)) result = ApplyPatch(file, installation.PatchBaseOf(file.path), patch_option);
  } else if (!file.downloadVerified && !file.content.md5.empty() && !HasContent(staged, file.content)) {
    result = {Outcome::kDamaged};
  }
  if (result.outcome == Outcome::kReady) return result;

  RemoveFile(staged);
  // Stopped by the user, a patch is as good as it was.
  if (QuitRequested) return result;
  RemoveFile(UpdateFolderPath(file.downloadName));
  // Asked only now, so that the usual patch does not cost a second pass over the file.
  if (HasContent(installation.PathOf(file.path), file.content)) return {Outcome::kAlreadyInstalled};
  return result;
}
