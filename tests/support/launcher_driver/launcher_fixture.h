// The finished launcher between the local publisher and the stand-in game.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "support/game/game_driver.h"
#include "support/launcher_driver/input.h"
#include "support/launcher_driver/launcher_driver.h"
#include "support/publisher/publisher.h"
#include "support/sample_game/sample_game.h"
#include "support/wait.h"

namespace test {

// A failed test leaves a picture of the screen beside the test program, named after the test.
//
//   publisher_.Publish(Product::kGame, GameV1());
//   ASSERT_TRUE(launcher_.Start());
//   ASSERT_TRUE(launcher_.ClickGameButton(L"STRING_GET_GAME"));
//   ASSERT_TRUE(game_.WaitForStart());
//   EXPECT_TRUE(IsInstalled(GameV1()));
class LauncherTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the settings file, so that the next start is not the first. What `json` leaves out has its default.
  void WriteSettings(std::string_view json = "{}");
  // Puts `release` into the game folder, as an earlier run would have.
  void Preinstall(const Release& release);
  // The game folder holds `release` with its map, byte for byte, and nothing else but its "save" folder.
  testing::AssertionResult IsInstalled(const Release& release) const;

  Publisher publisher_{{.port = kDefaultPublisherPort}};
  LauncherDriver launcher_;
  GameDriver game_;
};

}  // namespace test
