// What the stand-in game and its driver agree on.
#pragma once

#include <windows.h>

namespace test {

// Names a file to which the game appends one UTF-8 line for each of these, after a word and a blank:
//   "directory" its working directory, "command" its command line, "variable" NAME=value for PATH and
//   ComSpec (empty when it has none), "window" its handle once it is ready, "message" the number and
//   parameters of each message from the launcher.
// The file lies outside the game folder, which tests compare byte for byte.
inline constexpr wchar_t kGameJournalVariable[] = L"ZEPH_JOURNAL";

// Makes the game post the message number in wParam to the launcher.
inline constexpr UINT kAskLauncher = WM_APP + 1;

}  // namespace test
