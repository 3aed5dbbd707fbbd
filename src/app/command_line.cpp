// The launcher's command line: the modes that do one job and end, and the overrides of a normal start.
#include "app/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string_view>

#include "base/scoped_handle.h"
#include "services/files/manifest.h"
#include "services/system/self_update.h"

namespace {

constexpr size_t kLongestOverride = 31;

// Whether the words are the program, `keyword`, and exactly `argument_count` more.
bool IsCommand(const std::vector<std::wstring>& words, std::wstring_view keyword, size_t argument_count) {
  return words.size() == 2 + argument_count && words[1] == keyword;
}

std::optional<std::wstring> ToOverride(const std::wstring& word) {
  if (word.empty()) return std::nullopt;
  return word.substr(0, kLongestOverride);
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const wchar_t* command_line) {
  int count = 0;
  const base::ScopedLocalMemory<wchar_t*> words(::CommandLineToArgvW(command_line, &count));
  if (!words) return {};
  return {words.get(), words.get() + count};
}

bool RunCommandLineMode(const std::vector<std::wstring>& words) {
  if (IsCommand(words, kReplaceModeKeyword, 3)) {
    RunReplaceMode(words[2], words[3], words[4]);
  } else if (IsCommand(words, L"make_version", 1)) {
    MakeVersionManifest(words[2]);
  } else if (IsCommand(words, L"make_dependence_version", 1)) {
    MakeDependenceManifest(words[2]);
  } else {
    return false;
  }
  return true;
}

CommandLineOverrides ParseCommandLineOverrides(const std::vector<std::wstring>& words) {
  constexpr std::wstring_view kSetLanguage = L"set_language";
  CommandLineOverrides overrides;
  if (IsCommand(words, L"set_platform", 1)) {
    overrides.platformName = ToOverride(words[2]);
  } else if (IsCommand(words, kSetLanguage, 1)) {
    overrides.languageCode = ToOverride(words[2]);
  } else if (IsCommand(words, kSetLanguage, 2)) {
    overrides.languageCode = ToOverride(words[2]);
    overrides.textOption = ToOverride(words[3]);
  }
  return overrides;
}
