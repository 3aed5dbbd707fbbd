// The whole engine on its real threads, between the local publisher and the stand-in game.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/engine/engine_harness.h"
#include "support/game/game_driver.h"
#include "support/publisher/publisher.h"
#include "support/sample_game/sample_game.h"

namespace test {

class Scenario : public testing::Test {
 protected:
  Scenario();

  // Puts `release` into the game folder, as an earlier run would have.
  void Preinstall(const Release& release);
  // Starts the launcher and waits for the end of its own phase.
  void StartLauncher();
  void RestartLauncher();
  // Runs the game's flow to its end.
  StateId UpdateGame(bool launch = false);
  // Presses "retry" in the error box and waits for the flow's end.
  StateId Retry(const MsgBoxRequest& box);

  // The game folder holds `release` with its map and nothing else, and no download is left over.
  void ExpectInstalled(const Release& release);
  // The game folder holds `release`, next to the records of an unfinished update.
  void ExpectUnharmed(const Release& release);

  // The next message box; an empty one, and a failed test, when none comes.
  MsgBoxRequest NextBox();
  [[nodiscard]] bool WaitForMessage(const WindowMessage& message);
  [[nodiscard]] bool WaitForPanel(PreDlcPanelId panel, LPARAM argument = 0);
  // Waits until `path` is the only partial download, and could be resumed from beyond its first byte.
  [[nodiscard]] bool WaitForResumableBytes(const std::string& path);
  // The files, but not maps, lists or probes, that were asked of `folder` on the publisher: sorted, each once.
  std::vector<std::string> Fetched(const std::string& folder = "/game/");
  // What the step from GameV1() to GameV2() has to fetch: its new file whole, and the changed ones whole or, given
  // their extension, as patches.
  static std::vector<std::string> FetchesFromV1ToV2(const std::string& patch_extension);

  LauncherController& controller() { return engine_.controller(); }
  TestFrontEnd& frontEnd() { return engine_.frontEnd(); }

  Publisher publisher_;
  EngineHarness engine_{publisher_};
  GameDriver game_;
};

// The content servers end in one that refuses every connection, after this publisher's own and, when `lagging`, a
// mirror before it that has nothing yet.
DirectoryOptions LastServerRefuses(int patch_option, bool lagging);

// `rows`, then the rows of a last mirror that is down, after the others have said that the executable's patch is
// absent: a release without patches, or with ".pndiff" ones, with and without a lagging mirror first.
template <typename Row>
std::vector<Row> AndALastServerThatRefuses(std::initializer_list<Row> rows) {
  std::vector<Row> all(rows);
  for (const bool lagging : {false, true}) {
    all.push_back(
        {.name = lagging ? "WholeReleaseBetweenALaggingAndARefusedServer" : "WholeReleaseBeforeARefusedServer",
         .directory = LastServerRefuses(0, lagging),
         .withPatches = false});
    all.push_back({.name = lagging ? "PndiffBetweenALaggingAndARefusedServer" : "PndiffBeforeARefusedServer",
                   .directory = LastServerRefuses(2, lagging),
                   .patchExtension = ".pndiff"});
  }
  return all;
}

// Names each row of a table after its member `name`.
inline constexpr auto kRowName = [](const auto& row) { return std::string(row.param.name); };

}  // namespace test
