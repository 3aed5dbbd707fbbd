// The game client as the launcher sees it: its files, its command line and its instance mutex.
#pragma once

#include <cstdint>
#include <string>

inline constexpr wchar_t kGameExeName[] = L"ZEPH.exe";

// A game file that must also exist under a name with blanks, which the servers cannot carry.
struct FileAlias {
  const char* name;
  const char* alias;
};

inline constexpr FileAlias kFileAliases[] = {
    {"ZEPH_Data/Plugins/x86_64/VuplexWebViewChromium/Vuplex_WebView.vuplex",
     "ZEPH_Data/Plugins/x86_64/VuplexWebViewChromium/Vuplex WebView.vuplex"},
    {"ZEPH_Data/Resources/unity_default_resources", "ZEPH_Data/Resources/unity default resources"},
};

// The launcher allows one instance of the game.
inline constexpr int32_t kGameSlot = 0;

// What follows the executable on the game's command line. An empty platform means "win".
std::wstring BuildGameArguments(const std::string& digest, const std::string& installed_version,
                                const std::wstring& platform, int32_t slot);

bool GameMutexExists();
