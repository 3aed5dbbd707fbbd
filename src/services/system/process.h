// Starting other programs, and ending this one by deleting it.
#pragma once

#include <string>

// Starts the executable `program` and says whether it started. Its command line is `program`, unquoted, then a blank
// and `arguments` if there are any. An empty `working_directory` stands for the caller's. The program gets this
// process's environment with PATH and ComSpec as they were kept (services/system/child_environment.h).
bool RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& working_directory);

// Ends the process with code 0 and leaves a hidden command shell to delete its executable.
[[noreturn]] void DeleteSelfAndExit();
