// What the command line overrides for this run.
#pragma once

#include <optional>
#include <string>

// A value that is present is never empty.
struct CommandLineOverrides {
  std::optional<std::wstring> languageCode;
  std::optional<std::wstring> platformName;
  std::optional<std::wstring> textOption;

  bool operator==(const CommandLineOverrides&) const = default;
};

// The overrides of this process. Written once, before any other thread starts, so readers need no lock.
inline CommandLineOverrides& GetCommandLineOverrides() {
  static CommandLineOverrides overrides;
  return overrides;
}
