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

// A file named like the journal with this ending makes every start of the game end once it has written its lines, as
// a player does who quits at once. Each start then counts, and none holds the instance mutex for long.
inline constexpr wchar_t kEndAtOnceSuffix[] = L".end";

// Makes the game post the message number in wParam to the launcher.
inline constexpr UINT kAskLauncher = WM_APP + 1;

}  // namespace test
