// Reads and writes the files of the folder "save".
#include "engine/settings_store.h"

#include <windows.h>

#include "base/path_util.h"
#include "base/string_util.h"
#include "engine/game_process.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/paths.h"

namespace {

// Moves the launcher's records between memory and the JSON files in the save folder. The settings
// and the install log share one mechanism: ForEachKey names each key once, reading passes the
// field to Take, writing passes it to ToJson, and so both directions agree on the keys. Load runs
// the readers in a fixed order, since the search for the gid file needs the game path that the
// settings supply. Both save methods copy their record and write it under one common lock.
constexpr wchar_t kSettingsFile[] = L"EnvConfig.json";
constexpr wchar_t kLogFile[] = L"Log.json";
constexpr wchar_t kOverridesFile[] = L"setting.json";
constexpr wchar_t kExtraConfigFile[] = L"extra_config.txt";
constexpr wchar_t kGidFile[] = L"gid.txt";

std::wstring SavePath(std::wstring_view name) { return JoinPath(GetSaveDirW(), name); }

// Each of these takes the value only when it has the field's own type.
void Take(const Json::Value& value, bool& field) {
  if (value.isBool()) field = value.asBool();
}
void Take(const Json::Value& value, int32_t& field) { field = JsonInt(value).value_or(field); }
// A value that is no number becomes -1 and fails the same test as a stored negative one: -5 leaves
// the counter as it was, while 0 replaces it.
void Take(const Json::Value& value, int64_t& counter) {
  if (const int64_t number = JsonInt64(value).value_or(-1); number >= 0) counter = number;
}
void Take(const Json::Value& value, std::string& field) {
  if (value.isString()) field = value.asString();
}
void Take(const Json::Value& value, std::wstring& field) {
  if (value.isString()) field = base::Utf8ToWide(value.asString());
}

Json::Value ToJson(const auto& field) { return field; }
// A wide string fits both overloads and the non-template one wins, so paths are stored as UTF-8.
Json::Value ToJson(const std::wstring& field) { return base::WideToUtf8(field); }

// The keys of a file, for both reading and writing.
void ForEachKey(LauncherSettings& settings, auto visit) {
  // A line here makes a field both read and written. Renaming a key orphans the value in existing
  // files, and the field then keeps its default.
  visit("languageType", settings.languageType);
  visit("gamePath", settings.gamePath);
  visit("closeToHide", settings.closeToHide);
  visit("autoUpdate", settings.autoUpdate);
  visit("downloadLimit", settings.downloadLimit);
  visit("downloadSpeed", settings.downloadSpeed);
  visit("predlcLimit", settings.predlcLimit);
  visit("predlcSpeed", settings.predlcSpeed);
  visit("automaticStart", settings.automaticStart);
}

void ForEachKey(InstallLog& log, auto visit) {
  visit("firstInstall", log.firstInstall);
  visit("downloadSize", log.download.downloadSize);
  visit("downloadSpeed", log.download.downloadSpeed);
  visit("downloadTime", log.download.downloadTime);
  visit("downloadVersion", log.downloadVersion);
}

// The file is parsed before Update begins, so a failed parse returns with the record untouched and
// no disk access happens inside Update. A file that holds only "autoUpdate" changes that one field
// and still counts as read.
template <typename Record>
bool ReadRecord(std::wstring_view file, Guarded<Record>& guarded) {
  const std::optional<Json::Value> root = ReadJsonFile(SavePath(file));
  if (!root) return false;
  guarded.Update([&](Record& record) {
    ForEachKey(record, [&](const char* key, auto& field) { Take(JsonMember(*root, key), field); });
  });
  return true;
}

// Takes the record by value because ForEachKey wants a mutable reference. The tree starts empty,
// so keys of the old file that ForEachKey does not visit are not carried into it.
template <typename Record>
void WriteRecord(std::wstring_view file, Record record) {
  Json::Value root;
  ForEachKey(record, [&](const char* key, const auto& field) { root[key] = ToJson(field); });
  WriteJsonFile(SavePath(file), root);
}

// Null gives an empty list without asking JsonTexts, and empty is what GateConfig understands as
// not overridden.
std::vector<std::string> TextsUnlessNull(const Json::Value& value) {
  return value.isNull() ? std::vector<std::string>() : JsonTexts(value);
}

}  // namespace

bool SettingsStore::Load() {
  MakeDirsW(GetSaveDirW());
  LoadExtraConfig();
  const bool first_start = !LoadSettings();
  if (first_start) CreateFirstSettings();
  if (!LoadDownloadLog()) SaveDownloadLog();
  LoadGid();
  LoadLocalOverrides();

  // Has to follow LoadSettings, which would otherwise put the saved language type back. The code
  // is set together with the type because it is not among the stored keys. Nothing is saved at
  // this point; the values reach the file with the next SaveSettings.
  settings_.Update([](LauncherSettings& settings) {
    if (settings.gamePath.empty()) settings.gamePath = GetDefaultInstallDirW();
    // The channel's language wins over both the saved one and the command line's.
    settings.languageType = kChannelLanguageType;
    settings.language = LanguageCode(kChannelLanguageType);
  });
  return first_start;
}

void SettingsStore::CreateFirstSettings() {
  // A launcher that was unpacked into an existing installation adopts it.
  const std::wstring own_folder = NormalizeDirW(base::GetCurrentModuleDirectory(), false);
  const bool beside_game = FileExists(JoinPath(own_folder, kGameExeName));
  settings_.Set(&LauncherSettings::gamePath, beside_game ? own_folder : GetDefaultInstallDirW());
  // This choice goes into the file through the save below, and Load then replaces it in memory
  // with the channel's language.
  settings_.Set(&LauncherSettings::languageType, LanguageTypeForLocale(::GetUserDefaultLCID()));
  SaveSettings();
}

bool SettingsStore::LoadSettings() { return ReadRecord(kSettingsFile, settings_); }

bool SettingsStore::LoadDownloadLog() { return ReadRecord(kLogFile, installLog_); }

// Replaces gate_ as a whole: a key absent from the file ends up empty, zero or false and does not
// keep an earlier value. Without a readable file gate_ stays as it is.
void SettingsStore::LoadLocalOverrides() {
  const std::optional<Json::Value> root = ReadJsonFile(SavePath(kOverridesFile));
  if (!root) return;
  const auto member = [&](const char* key) -> const Json::Value& { return JsonMember(*root, key); };
  // The file is written by hand, so a number may stand for a text or a boolean.
  gate_ = {
      .GateKey = JsonText(member("GateKey")).value_or(""),
      .GateURLs = TextsUnlessNull(member("GateURLs")),
      .QaGate = JsonBool(member("QaGate")).value_or(false),
      .DisableAutoEnterGame = JsonBool(member("DisableAutoEnterGame")).value_or(false),
      .DlcURLs = TextsUnlessNull(member("DlcURLs")),
      .ActivityURL = JsonText(member("ActivityURL")).value_or(""),
      .RefreshInterval = JsonInt(member("RefreshInterval")).value_or(0),
      .UpdateInterval = JsonInt(member("UpdateInterval")).value_or(0),
      .TrackURL = JsonText(member("TrackURL")).value_or(""),
  };
}

// The result tells whether the file was parsed, not whether it held the key.
bool SettingsStore::LoadExtraConfig() {
  const std::optional<Json::Value> root = ReadJsonFile(SavePath(kExtraConfigFile));
  if (root) Take(JsonMember(*root, "install_package_type"), installPackageType_);
  return root.has_value();
}

void SettingsStore::LoadGid() {
  gid_.clear();
  if (ReadFileToStringW(SavePath(kGidFile), gid_)) return;
  // The first start of the game moves the file over there.
  const std::wstring game_save_folder = JoinPath(settings_.Get(&LauncherSettings::gamePath), L"save");
  ReadFileToStringW(JoinPath(game_save_folder, kGidFile), gid_);
}

void SettingsStore::SaveSettings() {
  base::AutoLock guard(saveLock_);
  // The copy must be taken after the lock. If one thread copied first and then waited while the
  // other saved a later change, it would write its older values last.
  WriteRecord(kSettingsFile, settings_.Copy());
}

void SettingsStore::SaveDownloadLog() {
  base::AutoLock guard(saveLock_);
  WriteRecord(kLogFile, installLog_.Copy());
}
