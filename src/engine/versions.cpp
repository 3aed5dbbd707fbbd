// Orders version texts and formats them for display.
#include "engine/versions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/system/text_format.h"

namespace {

// Versions read A_B_C but order by A, C, B: the servers put the build number in the middle.
using SortKey = std::array<int32_t, 3>;

std::optional<SortKey> ToSortKey(const std::string& version) {
  SortKey key{};
  if (!ParseVersionTriplet(version, &key[0], &key[1], &key[2])) return std::nullopt;
  return key;
}

}  // namespace

VersionComparison CompareVersions(const std::string& target, const std::string& local, const std::string& latest) {
  if (target.empty()) return VersionComparison::kNoTarget;
  if (local.empty()) return VersionComparison::kNoLocal;

  const std::optional<SortKey> target_key = ToSortKey(target);
  if (!target_key) return VersionComparison::kBadTarget;
  const std::optional<SortKey> local_key = ToSortKey(local);
  if (!local_key) return VersionComparison::kBadLocal;

  if (!latest.empty()) {
    const std::optional<SortKey> latest_key = ToSortKey(latest);
    if (!latest_key) return VersionComparison::kBadLatest;
    if (*latest_key != *local_key) {
      if (*target_key < *latest_key) return VersionComparison::kOutdated;
      if (*target_key > *latest_key) return VersionComparison::kAheadOfLatest;
    }
  }
  return *target_key > *local_key ? VersionComparison::kNewer : VersionComparison::kNotNewer;
}

std::optional<int32_t> ReleaseNumber(const std::string& version) {
  const std::optional<SortKey> key = ToSortKey(version);
  if (!key) return std::nullopt;
  return key->front();
}

std::string FormatDisplayVersion(const std::string& version) {
  const std::optional<int32_t> release = ReleaseNumber(version);
  if (!release) return version;
  std::vector<std::string> parts;
  SplitStringA(version, "_", parts);

  // The release number packs two decimal digits for each field; a fourth field shows only if used.
  constexpr int32_t kField = 100;
  constexpr int32_t kFourthField = kField * kField * kField;
  std::string text = *release >= kFourthField ? std::to_string(*release / kFourthField) + "." : "";
  for (const int32_t weight : {kField * kField, kField, 1}) text += std::to_string(*release / weight % kField) + ".";
  return text + parts[2] + "." + parts[1];
}
