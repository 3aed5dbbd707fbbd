// Watches and steers the stand-in game, whoever starts it.
#include "support/game/game_driver.h"

#include <algorithm>
#include <sstream>

#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "support/game/game_control.h"
#include "support/paths.h"
#include "support/wait.h"

namespace test {
namespace {

// Follows the game through a journal file whose path the constructor puts into the environment,
// where a game started later by anyone inherits it. The game appends lines, and the queries here
// read the whole file anew and pick lines by their first word, so there is no cached state.
// Commands go the other way, as messages posted to the window whose handle the journal gives.
constexpr char kJournalFile[] = "journal.txt";
constexpr char kGamePath[] = BIN_DIR "/ZEPH.exe";

HWND ToWindow(const std::string& text) { return text.empty() ? nullptr : reinterpret_cast<HWND>(std::stoull(text)); }

void CloseGame(HWND window) {
  DWORD process_id = 0;
  // An old handle may be dead or reused by another window. The game's window carries this property
  // with its own handle as value, so others are left alone.
  if (::GetPropW(window, L"_QVN_GAME_CN") != window || !::GetWindowThreadProcessId(window, &process_id)) return;
  // Opened before the close message, while the process is surely still there to be waited for.
  const base::ScopedHandle process(::OpenProcess(SYNCHRONIZE, FALSE, process_id));
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  ::WaitForSingleObject(process.get(), std::chrono::milliseconds(kWaitLimit).count());
}

}  // namespace

GameDriver::GameDriver() {
  // The game opens the journal only if it exists, and quits when it cannot write to it, so the
  // file must be there before a start.
  WriteFile(folder_.Path(kJournalFile), "");
  ::SetEnvironmentVariableW(kGameJournalVariable, folder_.WidePath(kJournalFile).c_str());
}

GameDriver::~GameDriver() {
  // The folder is a member and goes after this body, when the games have let go of the journal.
  Close();
  ::SetEnvironmentVariableW(kGameJournalVariable, nullptr);
}

std::string GameDriver::Executable(std::string_view tag) { return ReadFile(kGamePath) + std::string(tag); }

void GameDriver::EndEachStartAtOnce() const {
  WriteFile(folder_.Path(kJournalFile) + base::WideToUtf8(kEndAtOnceSuffix), "");
}

bool GameDriver::Start() {
  // Counted before the start, so that older lines do not satisfy the wait: after two starts it
  // waits for the third.
  const size_t earlier_starts = StartCount();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(base::Utf8ToWide(kGamePath).c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
    return false;
  }
  const base::ScopedHandle process(started.hProcess);
  const base::ScopedHandle thread(started.hThread);
  return WaitForStart(earlier_starts + 1);
}

bool GameDriver::WaitForStart(size_t count) const {
  return WaitUntil([&] { return StartCount() >= count; });
}

std::string GameDriver::Variable(std::string_view name) const {
  const std::string prefix = std::string(name) + "=";
  const std::vector<std::string> lines = Lines("variable");
  // Searched from the end, since every start appends its own values and the latest counts.
  const auto line = std::ranges::find_if(lines.rbegin(), lines.rend(),
                                         [&](const std::string& text) { return text.starts_with(prefix); });
  return line == lines.rend() ? "" : line->substr(prefix.size());
}

HWND GameDriver::Window() const { return ToWindow(LastLine("window")); }

void GameDriver::Ask(UINT message) const { ::PostMessageW(Window(), kAskLauncher, message, 0); }

std::vector<GameMessage> GameDriver::Messages() const {
  std::vector<GameMessage> messages;
  for (const std::string& line : Lines("message")) {
    GameMessage& message = messages.emplace_back();
    // "2529 200 50" becomes message 2529 with wparam 200 and lparam 50.
    std::istringstream(line) >> message.message >> message.wparam >> message.lparam;
  }
  return messages;
}

bool GameDriver::WaitForMessage(const GameMessage& message) const {
  return WaitUntil([&] { return std::ranges::count(Messages(), message) > 0; });
}

void GameDriver::Close() const {
  for (const std::string& window : Lines("window")) CloseGame(ToWindow(window));
}

std::vector<std::string> GameDriver::Lines(const std::string& word) const {
  std::vector<std::string> lines;
  std::istringstream journal(ReadFile(folder_.Path(kJournalFile)));
  // A last line without its line break sets eof and is dropped: the game may still be writing it,
  // and half a window handle would be a wrong one.
  for (std::string line; std::getline(journal, line) && !journal.eof();) {
    if (line.starts_with(word + " ")) lines.push_back(line.substr(word.size() + 1));
  }
  return lines;
}

std::string GameDriver::LastLine(const std::string& word) const {
  const std::vector<std::string> lines = Lines(word);
  return lines.empty() ? "" : lines.back();
}

}  // namespace test
