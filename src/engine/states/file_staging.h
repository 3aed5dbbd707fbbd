// Gets a new file ready in the update folder, without touching the installed one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/states/download_plan.h"
#include "engine/states/installation.h"

// Whether the file can be read and has the digest of `content`.
bool HasContent(const std::string& path, const VersionEntry& content);

// Moves what the pre-download has fetched of `source` to `target`, or copies it with `keep_source`. True when that is
// the complete file; a partial one comes with its resume file, for the download engine to finish.
bool TakePreDownloadedFile(const std::string& source, const std::string& target, const std::string& md5,
                           bool keep_source);

struct StagingResult {
  enum class Outcome { kReady, kAlreadyInstalled, kDamaged, kPatchFailed };

  Outcome outcome;
  int patchError = 0;
};

// Applies the file's patch, if it came as one, and makes sure of the digest. What turns out useless is deleted.
StagingResult StageFile(const PlannedFile& file, const Installation& installation, int32_t patch_option);
