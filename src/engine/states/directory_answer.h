// The two questions that the directory service is asked, and what its answer says to the launcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

// Paths relative to a directory server.
std::string BuildGateRequest(const GateConfig& gate, const std::string& game_version, const std::string& machine_id);
std::string BuildPreDownloadRequest(const std::string& machine_id);

// The same for this machine and the installed game.
std::string BuildGateRequest();
std::string BuildPreDownloadRequest();

// The document inside the answer's member "Others". What is absent or of the wrong type stays empty.
struct LauncherDirectory {
  std::optional<int32_t> patchOption;
  std::optional<bool> useWebExtraParam;
  std::optional<bool> preDlcCheck;
  std::optional<std::string> transToGame;  // The text of the file that is handed to the game.
  std::optional<std::vector<std::string>> contentServers;
  std::optional<std::string> activityBaseUrl;
  bool forceUpdateLauncher = false;
};

LauncherDirectory ParseLauncherDirectory(std::string_view answer);

// The members that concern the game.
struct GameDirectory {
  std::vector<std::string> contentServers;
  std::string versionMap;  // The text of the server's map; empty when the answer does not carry it.
};

// Nothing, and a message for the error box, when the answer is useless.
std::optional<GameDirectory> ParseGameDirectory(std::string_view answer, std::string& error);

// The text of the game's map that the answer carries, when the game's flow would take it in place of the content
// servers' map.
std::optional<std::string> FindCarriedGameMap(std::string_view answer);

// In the launcher's folder "save" until the game is started, then in the game's.
inline constexpr char kTransToGameFile[] = "TransToGame";
