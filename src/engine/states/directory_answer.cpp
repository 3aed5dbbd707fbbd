// The two questions that the directory service is asked, and what its answer says to the launcher.
#include "engine/states/directory_answer.h"

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "engine/states/installation.h"
#include "services/files/json.h"
#include "services/system/machine_info.h"

namespace {

// Builds the request texts for the directory service and turns its JSON answers into records. The
// launcher's answer is read leniently, with a missing value never rejecting the whole, whereas the
// game's answer is refused with an error text when it is not JSON or names no content servers. The
// request builders without parameters gather the machine id and, for the gate, the configuration
// and installed version, and leave the text to the overloads that depend on their arguments alone.
std::optional<bool> FindFlag(const Json::Value& object, std::string_view key) {
  const Json::Value value = FindJsonMember(object, key);
  return value.isBool() ? std::optional(value.asBool()) : std::nullopt;
}

std::optional<std::vector<std::string>> FindContentServers(const Json::Value& object) {
  const Json::Value value = FindJsonMember(object, "DlcAddr");
  // Only null and an object count as absent. For anything else the list from JsonTexts is taken as
  // found, even if it is empty.
  if (value.isNull() || value.isObject()) return std::nullopt;
  return JsonTexts(value);
}

}  // namespace

std::string BuildGateRequest(const GateConfig& gate, const std::string& game_version, const std::string& machine_id) {
  // With no GateKey and version "1.2.0" the key is "WIN10CN_1.2.0"; a configured key is used
  // without the version.
  const std::string key = gate.GateKey.empty() ? "WIN10CN_" + game_version : gate.GateKey;
  // White space is removed from the finished text, so blanks inside a configured key vanish too.
  return base::WithoutWhiteSpace("get/urls?key=" + key + "&udid=" + machine_id + (gate.QaGate ? "&is_qa=true" : ""));
}

std::string BuildPreDownloadRequest(const std::string& machine_id) {
  return base::WithoutWhiteSpace("pre_download?channel=CN&udid=" + machine_id);
}

std::string BuildGateRequest() {
  auto& controller = LauncherController::GetInstance();
  return BuildGateRequest(controller.gate(), controller.status().Get(&LauncherStatus::localGameVersion),
                          GetMachineId());
}

std::string BuildPreDownloadRequest() { return BuildPreDownloadRequest(GetMachineId()); }

// ForceUpdateLauncher counts by being a text that is not empty: "0" sets the flag just as "1"
// does.
LauncherDirectory ParseLauncherDirectory(std::string_view answer) {
  const Json::Value root = ParseJson(answer).value_or(Json::Value());
  // "Others" is a text that itself contains JSON and needs a second parse. A failure at either
  // level is replaced by a null value, so the lookups below need no case of their own.
  const Json::Value others = ParseJson(JsonString(FindJsonMember(root, "Others")).value_or("")).value_or(Json::Value());
  const Json::Value trans_to_game = FindJsonMember(others, kTransToGameFile);
  return {
      .patchOption = JsonInt(FindJsonMember(others, "PatchOption")),
      .useWebExtraParam = FindFlag(others, "UseWebExtraParam"),
      .preDlcCheck = FindFlag(others, "PreDlcCheck"),
      .transToGame = trans_to_game.isNull() ? std::nullopt : std::optional(ToIndentedJson(trans_to_game)),
      .contentServers = FindContentServers(others),
      .activityBaseUrl = JsonString(FindJsonMember(others, "ActivityAddr")),
      .forceUpdateLauncher = !JsonString(FindJsonMember(others, "ForceUpdateLauncher")).value_or("").empty(),
  };
}

std::optional<GameDirectory> ParseGameDirectory(std::string_view answer, std::string& error) {
  Json::Value root;
  if (std::string parse_error; !ParseJson(answer, root, parse_error)) {
    error = "Parse Failed:" + parse_error;
    return std::nullopt;
  }
  // Here the servers are sought at the top level, while the launcher's answer has them inside
  // "Others".
  const auto servers = FindContentServers(root);
  if (!servers) {
    error = "Invalid DlcAddr";
    return std::nullopt;
  }
  // A missing "CDN" is no error at this point and gives an empty map text.
  return GameDirectory{*servers, JsonString(FindJsonMember(root, "CDN")).value_or("")};
}

// The parsed map serves only as a test: the caller gets the map's text, and only if ParseServerMap
// accepts it. The error text is dropped.
std::optional<std::string> FindCarriedGameMap(std::string_view answer) {
  std::string error;
  std::optional<GameDirectory> directory = ParseGameDirectory(answer, error);
  VersionMap map;
  if (!directory || !ParseServerMap(directory->versionMap, map, error)) return std::nullopt;
  return std::move(directory->versionMap);
}
