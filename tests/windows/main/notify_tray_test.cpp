// The tray icon: its menu, its balloons and its return to a new taskbar.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>

#include "main_form_fixture.h"
#include "windows/tray/tray_balloon_request.h"

namespace test {
namespace {

// Checks the tray icon by asking the shell whether a window has one, and runs the real menu with
// keys posted from a timer. The last test needs no window: it hands balloon requests to their
// reader in the COPYDATASTRUCT that would carry them, and checks which ones are turned down.
class NotifyTrayTest : public MainFormTest {
 protected:
  static bool TellShell(DWORD request, HWND window) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    return ::Shell_NotifyIconW(request, &icon);
  }
  // With no flags set this changes nothing, and it succeeds only when the window has an icon with
  // id 0.
  static bool HasIcon(HWND window) { return TellShell(NIM_MODIFY, window); }
};

// A timer's procedure, since the menu's own loop is running.
void CALLBACK ChooseLastItem(HWND window, UINT, UINT_PTR timer, DWORD) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  // Until the menu is up the timer goes on and tries again at its next tick.
  if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &thread) || !(thread.flags & GUI_INMENUMODE)) return;
  ::KillTimer(window, timer);
  for (const WPARAM key : {VK_END, VK_RETURN}) ::PostMessageW(thread.hwndMenuOwner, WM_KEYDOWN, key, 0);
}

TEST_F(NotifyTrayTest, TheMenuExitsAndTheIconGoes) {
  Start();
  const HWND window = hwnd();
  ASSERT_TRUE(HasIcon(window));
  ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, ChooseLastItem);
  Tell(Message::TrayNotify, 0, WM_RBUTTONDOWN);
  Await([this] { return !controller().mainWindow(); });
  EXPECT_FALSE(HasIcon(window));
}

TEST_F(NotifyTrayTest, ANewTaskbarGetsTheIconAgain) {
  Start();
  // Takes the icon away behind the launcher's back, since a new taskbar starts without it.
  ASSERT_TRUE(TellShell(NIM_DELETE, hwnd()));
  ASSERT_FALSE(HasIcon(hwnd()));
  Send(::RegisterWindowMessageW(L"TaskbarCreated"));
  EXPECT_TRUE(HasIcon(hwnd()));
}

TEST(TrayBalloonRequestTest, TakesOnlyAWholeRecordWithTerminatedTexts) {
  const TrayBalloonRequest sound{L"Title", L"Text", L"ding.wav", nullptr};
  const auto read = [](TrayBalloonRequest request, ULONG_PTR kind = 0, DWORD size = sizeof(TrayBalloonRequest)) {
    const COPYDATASTRUCT message{kind, size, &request};
    return ReadTrayBalloonRequest(&message);
  };
  ASSERT_TRUE(read(sound));
  EXPECT_STREQ(read(sound)->soundFile, L"ding.wav");
  EXPECT_FALSE(read(sound, 1));
  EXPECT_FALSE(read(sound, 0, sizeof(sound) - 1));
  EXPECT_FALSE(ReadTrayBalloonRequest(nullptr));

  // Each record fills one text to its end, so that no terminator is left within its array and
  // reading it would run on.
  TrayBalloonRequest endless[] = {sound, sound, sound};
  std::ranges::fill(endless[0].title, L'x');
  std::ranges::fill(endless[1].text, L'x');
  std::ranges::fill(endless[2].soundFile, L'x');
  for (const TrayBalloonRequest& request : endless) EXPECT_FALSE(read(request));
}

}  // namespace
}  // namespace test
