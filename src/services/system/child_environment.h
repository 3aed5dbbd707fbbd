// The environment of the programs that the launcher starts: its own, with PATH and ComSpec as it was given them.
#pragma once

#include <string>
#include <vector>

// One "NAME=value" text for each variable, in the order of the environment block.
using EnvironmentEntries = std::vector<std::wstring>;

// The browser runtime puts its folder first on the launcher's PATH and points ComSpec at its own stand-in for the
// command interpreter. Neither is meant for the game or for the launcher's replacing copy, so these two variables
// reach started programs as the launcher found them when it started.
inline constexpr const wchar_t* kStartingVariables[] = {L"PATH", L"ComSpec"};

// Remembers the starting variables as they are now. Called once, first thing, before any other thread starts and
// before the browser runtime changes them; readers therefore need no lock.
void KeepStartingVariables();

// The environment block for CreateProcessW with CREATE_UNICODE_ENVIRONMENT: this process's environment as it is now,
// with the starting variables as they were kept. Empty when nothing was kept: the program then simply inherits.
std::wstring BuildChildEnvironmentBlock();

// `current` without its starting variables, and with those of `starting` put where a sorted block has them. A
// variable that `starting` lacks is left out, as it was when the launcher started.
EnvironmentEntries WithStartingVariables(EnvironmentEntries current, const EnvironmentEntries& starting);

// A block is its entries, each ending with a NUL, and one more NUL.
EnvironmentEntries SplitEnvironmentBlock(const wchar_t* block);
std::wstring JoinEnvironmentBlock(const EnvironmentEntries& entries);
