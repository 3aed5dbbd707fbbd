// The list of an installation's files with their digests: reading and comparing.
#include "engine/version_map.h"

#include <optional>
#include <string_view>

#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/paths.h"

namespace {

constexpr char kListMember[] = "list";

// Versions and digests end up as the names of pre-download folders and files.
bool IsEmptyOrPlainName(const std::string& text) { return text.empty() || IsPlainName(text); }

// The list form has the version as a text, the root form as the digest of an entry.
std::string VersionText(const Json::Value& version) {
  return version.isString() ? version.asString() : JsonText(JsonMember(version, "md5")).value_or("");
}

// Hex digits are the same number in either case, and common Windows tools print upper case. Digests are kept in the
// case that MD5 writes, so that every comparison can be a plain one. Whatever is not 32 hex digits is no digest, and is
// kept as it is: it never matches a file.
std::string InDigestCase(std::string md5) {
  constexpr size_t kDigestLength = 32;
  constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
  if (md5.size() != kDigestLength || md5.find_first_not_of(kHexDigits) != std::string::npos) return md5;
  for (char& digit : md5) {
    if (digit >= 'A' && digit <= 'F') digit += 'a' - 'A';
  }
  return md5;
}

std::optional<VersionEntry> ReadEntry(const std::string& path, const Json::Value& value) {
  if (path == kVersionEntry) return VersionEntry{VersionText(value), 0};
  if (!IsSafeRelativePath(path) || !value.isObject()) return std::nullopt;

  const Json::Value& md5_member = JsonMember(value, "md5");
  const Json::Value& size_member = JsonMember(value, "size");
  const std::optional<std::string> md5 = md5_member.isNull() ? "" : JsonText(md5_member);
  const std::optional<int32_t> size = size_member.isNull() ? 0 : JsonInt(size_member);
  if (!md5 || !size || *size < 0) return std::nullopt;
  return VersionEntry{InDigestCase(*md5), *size};
}

}  // namespace

bool VersionMapFromJson(const Json::Value& root, VersionMap& map, std::string& error) {
  const Json::Value& list = JsonMember(root, kListMember);
  const Json::Value& entries = list.isNull() ? root : list;
  if (!entries.isObject()) {
    error = "Not a version map";
    return false;
  }
  if (!IsEmptyOrPlainName(VersionText(JsonMember(root, kVersionEntry)))) {
    error = "Invalid version";
    return false;
  }

  VersionMap result;
  for (auto member = entries.begin(); member != entries.end(); ++member) {
    std::string path = member.name();
    if (path == kListMember && member->isNull()) continue;  // The list form without any file.
    std::optional<VersionEntry> entry = ReadEntry(path, *member);
    if (!entry || !IsEmptyOrPlainName(entry->md5)) {
      error = "Invalid entry: " + path;
      return false;
    }
    result.insert_or_assign(result.end(), std::move(path), std::move(*entry));
  }
  map = std::move(result);
  return true;
}

bool ParseVersionMap(std::string_view text, VersionMap& map, std::string& error) {
  Json::Value root;
  return ParseJson(text, root, error) && VersionMapFromJson(root, map, error);
}

bool LoadVersionMapFile(const std::wstring& path, VersionMap& map, std::string& error) {
  map.clear();
  std::string text;
  return ReadFileToStringW(path, text) && ParseVersionMap(text, map, error);
}

std::string GetVersionMapVersion(const VersionMap& map) {
  const auto entry = map.find(kVersionEntry);
  return entry == map.end() ? "" : entry->second.md5;
}

std::string ReadMapTextVersion(std::string_view text, const std::string& fallback) {
  const std::optional<Json::Value> root = ParseJson(text);
  Json::Value member;
  if (!root || !FindJsonMember(*root, kVersionEntry, member)) return fallback;
  const std::string version = VersionText(member);
  return IsEmptyOrPlainName(version) ? version : fallback;
}

std::string ReadMapFileVersion(const std::wstring& path, const std::string& fallback) {
  std::string text;
  return ReadFileToStringW(path, text) ? ReadMapTextVersion(text, fallback) : fallback;
}

void DiffVersionMaps(VersionMap& local, const VersionMap& remote, VersionMap& update,
                     std::vector<std::string>& local_only) {
  update.clear();
  for (const auto& [path, entry] : remote) {
    const auto installed = local.extract(path);
    if (!installed || installed.mapped().md5 != entry.md5) update.emplace_hint(update.end(), path, entry);
  }
  for (const auto& [path, entry] : local) local_only.push_back(path);
  update.erase(kVersionEntry);
}
