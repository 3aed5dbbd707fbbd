// Watches and steers the stand-in game, whoever starts it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace test {

struct GameMessage {
  UINT message;
  int64_t wparam = 0;
  int64_t lparam = 0;

  bool operator==(const GameMessage&) const = default;
};

// Make it before the process that starts the game: the game finds it through the environment.
// Declare it after the folder that holds the game, so that the game has ended when that is removed.
class GameDriver {
 public:
  GameDriver();
  ~GameDriver();

  // The content of "ZEPH.exe". Each `tag` gives a different file that runs all the same.
  static std::string Executable(std::string_view tag = {});

  // From now on, each start of the game ends as soon as it has come up.
  void EndEachStartAtOnce() const;

  // Runs the game by itself, as a player might, and waits for it.
  [[nodiscard]] bool Start();
  // Waits until the game has come up `count` times in all, with its mutex and its window.
  [[nodiscard]] bool WaitForStart(size_t count = 1) const;
  size_t StartCount() const { return Lines("window").size(); }

  // Of the latest start.
  std::string CommandLine() const { return LastLine("command"); }
  std::string WorkingDirectory() const { return LastLine("directory"); }
  // PATH or ComSpec as the game saw it; empty when it had none.
  std::string Variable(std::string_view name) const;
  HWND Window() const;

  // Has the game post `message` to the launcher's main window. It registers by itself when it starts.
  void Ask(UINT message) const;
  // What the launcher has sent, oldest first.
  std::vector<GameMessage> Messages() const;
  [[nodiscard]] bool WaitForMessage(const GameMessage& message) const;

  // Returns once every game that came up has ended.
  void Close() const;

 private:
  std::vector<std::string> Lines(const std::string& word) const;
  std::string LastLine(const std::string& word) const;

  TempDir folder_;
};

}  // namespace test
