// The launcher's command line: the modes that do one job and end, and the overrides of a normal start.
#pragma once

#include <string>
#include <vector>

#include "services/system/command_line_overrides.h"

// Word 0 is the program. No words when the text cannot be split.
std::vector<std::wstring> SplitCommandLine(const wchar_t* command_line);

// Runs the mode that the words name. False when they name none and the launcher should start as usual. The "replace"
// mode does not return.
bool RunCommandLineMode(const std::vector<std::wstring>& words);

// What "set_language" or "set_platform" asks for. A value is cut to 31 characters.
CommandLineOverrides ParseCommandLineOverrides(const std::vector<std::wstring>& words);
