// Orders version texts and formats them for display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class VersionComparison {
  kNewer = 1,
  kNoTarget = 0,
  kNoLocal = -1,
  kBadTarget = -2,
  kBadLocal = -3,
  kBadLatest = -4,
  kAheadOfLatest = -5,  // The installed game has to be updated first.
  kNotNewer = -6,
  kOutdated = -7,
};

// Says whether `target` is a version worth fetching, given the installed version and the newest
// released one (which may be empty).
VersionComparison CompareVersions(const std::string& target, const std::string& local, const std::string& latest);

// The A of a version A_B_C; empty for a text of another form.
std::optional<int32_t> ReleaseNumber(const std::string& version);

// "10077_5_3" gives "1.0.77.3.5"; a text of another form is returned as it is.
std::string FormatDisplayVersion(const std::string& version);
