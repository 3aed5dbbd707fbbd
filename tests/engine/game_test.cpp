// Tests starting the game and talking to its windows, against the stand-in.
#include "controller_test.h"
#include "engine/game_windows.h"
#include "services/system/command_line_overrides.h"
#include "support/game/game_driver.h"

namespace {

using testing::ElementsAre;

TEST(GameArguments, OnlyNewerClientsGetPlatformAndSlot) {
  const struct {
    const char *digest, *version;
    const wchar_t *platform, *expected;
  } kCases[] = {{"d", "10077_0_0", L"", L"d win 0|1"},
                {"d", "10076_9_9", L"store", L"d"},
                {"", "", L"store", L"empty store 0|1"},
                {"d", "10077_5", L"", L"d"},
                {"d", "x_5_3", L"", L"d"}};
  for (const auto& [digest, version, platform, expected] : kCases) {
    EXPECT_EQ(BuildGameArguments(digest, version, platform, 0), expected) << version;
  }
}

class GameTest : public ControllerTest {
 protected:
  ~GameTest() override {
    engine_.Stop();
    GetCommandLineOverrides() = {};
  }

  test::GameDriver game_;
};

TEST_F(GameTest, LaunchRunsTheGameInItsFolderAndTakesTheSlot) {
  GetCommandLineOverrides().platformName = L"store";
  InstallVersion("10077_5_3");
  StartAndRest();
  EXPECT_FALSE(controller().GameExeExists());
  EXPECT_FALSE(controller().LaunchGame("digest", 0));

  test::WriteFile(engine_.GamePath("ZEPH.exe"), test::GameDriver::Executable("tagged"));
  EXPECT_TRUE(controller().GameExeExists());
  EXPECT_FALSE(controller().GameExeExists(L"."));
  EXPECT_FALSE(controller().LaunchGame("digest", 1));
  std::vector<int32_t> slots;
  EXPECT_EQ(LauncherController::FreeGameSlots(slots), 0);
  ASSERT_THAT(slots, ElementsAre(0));

  ASSERT_TRUE(controller().LaunchGame("digest", slots[0]));
  ASSERT_TRUE(game_.WaitForStart());
  EXPECT_EQ(game_.CommandLine(), engine_.GamePath("ZEPH.exe") + " digest store 0|1");
  EXPECT_EQ(game_.WorkingDirectory(), engine_.GamePath());
  slots.clear();
  EXPECT_EQ(LauncherController::FreeGameSlots(slots), 1);
  EXPECT_TRUE(slots.empty());

  game_.Close();
  EXPECT_TRUE(test::WaitUntil([] { return !LauncherController::IsGameRunning(); }));
}

TEST_F(GameTest, TheGameRegistersAndGetsItsAnswers) {
  StartAndRest();
  ASSERT_TRUE(game_.Start());
  game_.Ask(2532);
  EXPECT_TRUE(game_.WaitForMessage({2532}));
  EXPECT_TRUE(frontEnd().Received({LauncherWindowMessage::GameRegister, 0, reinterpret_cast<LPARAM>(game_.Window())}));

  controller().PostToGame(LauncherWindowMessage::GamePreDlcBytes, int64_t{9} << 32, int64_t{5} << 32);
  EXPECT_TRUE(game_.WaitForMessage({2529, int64_t{9} << 32, int64_t{5} << 32}));
  EXPECT_TRUE(controller().ActivateGameWindow());
}

// Windows of the test's own thread, which count the pings they get.
class GameWindowsTest : public testing::Test {
 protected:
  static constexpr UINT kPing = 2532;

  static base::ScopedWindow MakeWindow(const wchar_t* class_name) {
    WNDCLASSW window_class{};
    window_class.lpszClassName = class_name;
    window_class.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
      if (message == kPing) ::SetWindowLongPtrW(window, GWLP_USERDATA, Pings(window) + 1);
      return ::DefWindowProcW(window, message, wparam, lparam);
    };
    ::RegisterClassW(&window_class);
    return base::ScopedWindow(
        ::CreateWindowW(class_name, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  }
  static LONG_PTR Pings(HWND window) { return ::GetWindowLongPtrW(window, GWLP_USERDATA); }

  GameWindows windows_;
};

TEST_F(GameWindowsTest, MarkedWindowsComeBeforeTheWindowClass) {
  EXPECT_FALSE(windows_.Activate());
  const base::ScopedWindow by_class = MakeWindow(L"UnityWndClass");
  const base::ScopedWindow impostor = MakeWindow(L"Other");
  ::SetPropW(impostor.get(), L"_QVN_GAME_CN", by_class.get());
  windows_.Send(kPing, 0, 0);
  EXPECT_EQ(Pings(by_class.get()), 1);

  base::ScopedWindow marked = MakeWindow(L"Other");
  ::SetPropW(marked.get(), L"_QVN_GAME_CN", marked.get());
  windows_.Send(kPing, 0, 0);
  EXPECT_EQ(Pings(marked.get()), 1);
  EXPECT_EQ(Pings(by_class.get()), 1);
  EXPECT_EQ(Pings(impostor.get()), 0);

  marked.reset();
  EXPECT_FALSE(windows_.Activate());
}

TEST_F(GameWindowsTest, EachLiveRegisteredWindowHearsOnce) {
  base::ScopedWindow closing = MakeWindow(L"Other");
  const base::ScopedWindow staying = MakeWindow(L"Other");
  for (const HWND window : {closing.get(), staying.get(), staying.get(), HWND{}, HWND_BROADCAST})
    windows_.Register(window);
  closing.reset();

  windows_.Send(kPing, 0, 0);

  EXPECT_EQ(Pings(staying.get()), 1);
  EXPECT_TRUE(windows_.Activate());
  EXPECT_TRUE(::IsWindowVisible(staying.get()));
}

TEST_F(GameWindowsTest, AWindowThatNeverAnswersDoesNotHoldTheSender) {
  const base::ScopedWindow hung = MakeWindow(L"Other");
  windows_.Register(hung.get());
  // This thread takes no messages while it waits.
  std::thread([&] {
    windows_.Send(kPing, 0, 0);
    EXPECT_TRUE(windows_.Activate());
  }).join();
  EXPECT_EQ(Pings(hung.get()), 0);
}

}  // namespace
