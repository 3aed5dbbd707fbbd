// The launcher and the game mark their windows with a property, so that other processes find them.
#pragma once

#include <windows.h>

#include <vector>

// Also the name of the single-instance semaphore.
inline constexpr wchar_t kLauncherMark[] = L"_QVN_LAUNCHER_CN";
inline constexpr wchar_t kGameMark[] = L"_QVN_GAME_CN";

// The top-level windows, front to back, whose property `mark` holds their own handle.
std::vector<HWND> FindMarkedWindows(const wchar_t* mark);
