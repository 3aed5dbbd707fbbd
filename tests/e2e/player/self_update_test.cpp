// The launcher replacing its own executable.
#include <gmock/gmock.h>

#include "base/string_util.h"
#include "player.h"
#include "support/environment.h"
#include "support/paths.h"

namespace test {
namespace {

class SelfUpdate : public Player {
 protected:
  bool HasNewExecutable() const { return ReadFile(launcher_.Path("launcher.exe")) == next_.files.at("launcher.exe"); }
  // The copy that does the replacing deletes itself last of all.
  bool WaitForReplacement() const {
    return WaitUntil([&] { return !PathExists(launcher_.Path("launcher_temp.exe")); });
  }

  // Bytes behind its end make a different file that runs all the same.
  const Release next_{"1.1.0", {{"launcher.exe", ReadFile(LAUNCHER_EXE) + "next"}}};
};

TEST_F(SelfUpdate, RestartsAsTheNewVersionOnceConfirmed) {
  // With this folder the launcher changes its own PATH and ComSpec. The replacing copy must get them as the launcher
  // was given them, and pass them on: the new launcher puts the folder on PATH once, not twice.
  WriteFile(launcher_.Path("cef/notes.txt"), "no runtime");
  publisher_.Publish(Product::kLauncher, next_);
  ASSERT_TRUE(launcher_.Start());
  ASSERT_TRUE(launcher_.WaitForText(kMsgBox, L"STRING_UPDATE_NOTICE"));
  EXPECT_FALSE(HasNewExecutable());
  publisher_.ClearRequests();
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_UPDATE_LAUNCHER", L"STRING_CONFIRM"));
  ASSERT_EQ(launcher_.WaitForExit(), 0u);

  ASSERT_TRUE(launcher_.AdoptNewProcess());
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_GET_GAME"));
  EXPECT_TRUE(HasNewExecutable());
  const std::wstring folder = base::Utf8ToWide(launcher_.Path("cef"));
  EXPECT_EQ(launcher_.EnvironmentVariable(L"PATH"), folder + L";" + OwnEnvironmentVariable(L"PATH").value_or(L""));
  EXPECT_EQ(launcher_.EnvironmentVariable(L"ComSpec"), folder + L"\\dummy_cmd.exe");
  EXPECT_TRUE(WaitForReplacement());
  ASSERT_TRUE(OpenSettings(L"STRING_TAB_VERSION", L"STRING_VERSION_LAUNCHER"));
  EXPECT_TRUE(launcher_.Find(kSettingsWindow, TextOf(L"STRING_VERSION_LABEL", L"1.1.0")));
  EXPECT_THAT(publisher_.Requests("/launcher.exe"), testing::IsEmpty());
}

TEST_F(SelfUpdate, IsInstalledOnExitWhenDeclined) {
  ASSERT_TRUE(StartWithGame(GameV1()));
  publisher_.Publish(Product::kLauncher, next_);
  ASSERT_TRUE(OpenSettings(L"STRING_TAB_VERSION", L"STRING_VERSION_LAUNCHER"));
  // The game's button reads the same, so go by the label in this one's row.
  POINT row{};
  ASSERT_TRUE(launcher_.WaitForText(kSettingsWindow, TextOf(L"STRING_VERSION_LABEL", L"1.0.0"), &row));
  const std::optional<POINT> column = launcher_.Find(kSettingsWindow, L"STRING_VERSION_GAME_UPDATE");
  ASSERT_TRUE(column);
  ClickAt({column->x, row.y});
  ASSERT_TRUE(launcher_.WaitUntilGone(kSettingsWindow));
  ASSERT_TRUE(launcher_.AnswerBox(L"STRING_UPDATE_LAUNCHER", L"STRING_CANCEL"));
  ASSERT_TRUE(launcher_.WaitForGameButton(L"STRING_START_GAME"));
  EXPECT_FALSE(HasNewExecutable());

  launcher_.Click(kCloseButton);
  ASSERT_EQ(launcher_.WaitForExit(), 0u);
  ASSERT_TRUE(WaitForReplacement());
  EXPECT_TRUE(HasNewExecutable());
}

}  // namespace
}  // namespace test
