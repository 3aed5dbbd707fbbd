// The records kept in the folder "save", and the languages a user can choose from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/download/download_host.h"

// This build serves one channel, in one language.
inline constexpr char kChannel[] = "CN";
inline constexpr int32_t kChannelLanguageType = 1;

inline constexpr int32_t kDefaultSpeedLimit = 4096;

// The user's choices.
struct LauncherSettings {
  int32_t languageType = 0;  // Index into LanguageCodeTable.
  std::wstring gamePath;     // Without a trailing separator.
  bool closeToHide = false;
  bool autoUpdate = true;
  bool downloadLimit = false;
  int32_t downloadSpeed = kDefaultSpeedLimit;  // KB/s.
  bool predlcLimit = false;
  int32_t predlcSpeed = kDefaultSpeedLimit;  // KB/s.
  bool automaticStart = false;
  std::string language = "en";  // The code of languageType; not stored.

  bool operator==(const LauncherSettings&) const = default;
};

// Local overrides, placed by hand or by an installer. Empty and zero mean "not overridden".
struct GateConfig {
  std::string GateKey;
  std::vector<std::string> GateURLs;
  bool QaGate = false;
  bool DisableAutoEnterGame = false;
  std::vector<std::string> DlcURLs;
  std::string ActivityURL;
  int32_t RefreshInterval = 0;  // Minutes.
  int32_t UpdateInterval = 0;   // Minutes.
  std::string TrackURL;
};

// What "Log.json" remembers between runs.
struct InstallLog {
  bool firstInstall = true;  // Until the game has been started once.
  DownloadLog download;
  std::string downloadVersion;
};

inline constexpr std::array LanguageCodeTable = {"en", "zh_CN", "ja", "ko",    "zh_TW", "vi", "fr", "id", "it",
                                                 "es", "tr",    "th", "pt_BR", "ar",    "ru", "de", "pl", "ms"};

// The language files spell the ids this way.
inline constexpr std::array<const wchar_t*, LanguageCodeTable.size()> LanguageNameIdTable = {
    L"STRING_LANG_ENGLAND",   L"STRING_LANG_CHINA",      L"STRING_LANG_JAPANESE", L"STRING_LANG_KOREAN",
    L"STRING_LANG_TAIWAN",    L"STRING_LANG_VIETNAMESE", L"STRING_LANG_FRENCH",   L"STRING_LANG_INDONESIAN",
    L"STRING_LANG_ITALIAN",   L"STRING_LANG_SPAISH",     L"STRING_LANG_TURKIC",   L"STRING_LANG_THAI",
    L"STRING_LANG_PORTGUESE", L"STRING_LANG_ARABIC",     L"STRING_LANG_RUSSIAN",  L"STRING_LANG_GERMAN",
    L"STRING_LANG_POLISH",    L"STRING_LANG_MALAY"};

// The code of a language index; English for an index outside the table.
std::string LanguageCode(int32_t language_type);

std::optional<int32_t> LanguageTypeForCode(std::string_view code);

// The language index that suits a Windows locale id.
int32_t LanguageTypeForLocale(uint32_t locale);
