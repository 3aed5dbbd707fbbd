// Creating and closing windows, and what they keep about their controls meanwhile.
#include <windows.h>

#include "probe.h"
#include "ui/core/global_manager.h"
#include "ui/render/image_cache.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using ui::EventType;
using ui::GlobalManager;

using LifetimeTest = ProbeTest;

// Records the wParam of each message of one kind.
class WatchedWindow : public SkinWindow {
 public:
  // The window keeps a reference to the caller's vector, so the vector has to outlive it. The skin
  // file must be added before the window is opened.
  WatchedWindow(UINT message, std::vector<WPARAM>& seen) : SkinWindow(L"watched.xml"), message_(message), seen_(seen) {}

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    // The message is recorded before the base class handles it, since handling may destroy this
    // object.
    if (message == message_) seen_.push_back(wparam);
    return SkinWindow::HandleMessage(message, wparam, lparam);
  }

 private:
  const UINT message_;
  std::vector<WPARAM>& seen_;
};

constexpr char kPlainSkin[] = R"(<Window size="200,100"><Box bkcolor="red"/></Window>)";

class PlainWindow : public ui::Window {
 public:
  explicit PlainWindow(std::wstring superclass = {}) : superclass_(std::move(superclass)) {}
  // Each superclass gets a window class name of its own, so a plain window and one based on EDIT
  // do not share a registration.
  std::wstring GetWindowClassName() const override { return L"Plain" + superclass_; }
  std::wstring GetSuperClassName() const override { return superclass_; }

 private:
  const std::wstring superclass_;
};

TEST_F(LifetimeTest, AWindowFadesInAndFadesOutBeforeItCloses) {
  std::vector<WPARAM> closes;
  AddFile("test/watched.xml", kPlainSkin);
  UseWindow(*ui::WindowImplBase::Open(std::make_unique<WatchedWindow>(WM_CLOSE, closes), nullptr, WS_OVERLAPPEDWINDOW));
  // WS_OVERLAPPEDWINDOW asks for a system caption, which a skinned window takes off because it
  // draws its own.
  EXPECT_FALSE(::GetWindowLongW(hwnd(), GWL_STYLE) & WS_CAPTION);
  int close_events = 0;
  window().AddHandler(EventType::WindowClose, [&](ui::EventArgs*) { return ++close_events > 0; });
  const auto half_faded = testing::AllOf(testing::Gt(0), testing::Lt(255));

  window().ShowWindow();
  Settle();
  // The window is shown fully transparent and gains alpha only as time passes. It is partly there
  // after 100 ms and opaque after 300.
  EXPECT_EQ(window().GetWindowAlpha(), 0);
  Advance(100ms);
  EXPECT_THAT(window().GetWindowAlpha(), half_faded);
  Advance(200ms);
  EXPECT_EQ(window().GetWindowAlpha(), 255);

  EXPECT_TRUE(window().Close(7));
  Advance(100ms);
  EXPECT_THAT(window().GetWindowAlpha(), half_faded);
  // After 299 ms of fading out nothing is visible any more, but the window still exists. The last
  // millisecond destroys it.
  Advance(199ms);
  EXPECT_EQ(window().GetWindowAlpha(), 0);
  Advance(1ms);
  EXPECT_FALSE(IsWindowAlive());
  // The code given to Close() arrives as the wParam of a single WM_CLOSE, even though closing
  // waits for the fade.
  EXPECT_THAT(closes, ElementsAre(7));
  EXPECT_EQ(close_events, 1);
}

TEST_F(LifetimeTest, TheSystemsCloseCommandLetsGoOfTheControlsAndFocusesTheOwner) {
  const HWND owner = OpenWindow(kPlainSkin).GetHWND();
  OpenWindow(R"(<Window size="200,100"><Probe name="a"/></Window>)", owner);
  // The press gives "a" the hover, the capture and the focus, so that closing has all three to let
  // go of.
  MouseDown(kInA);
  TakeLog();
  Send(WM_SYSCOMMAND, SC_CLOSE);
  // No time has passed since the command: this way of closing does not wait for a fade.
  EXPECT_FALSE(IsWindowAlive());
  EXPECT_EQ(TakeLog(), (Log{{L"a", EventType::MouseLeave},
                            {L"a", EventType::ButtonUp},
                            {L"a", EventType::InnerKillFocus},
                            {L"a", EventType::KillFocus}}));
  EXPECT_EQ(::GetFocus(), owner);
}

TEST_F(LifetimeTest, AWindowIsToldEachTimeItBecomesTheNewest) {
  // The first window writes into this vector, so that window is destroyed by hand before the test
  // ends.
  std::vector<WPARAM> notices;
  AddFile("test/watched.xml", kPlainSkin);
  ui::Window& first = Open(std::make_unique<WatchedWindow>(ui::kTopWindowChangedMessage, notices));
  const HWND second = OpenWindow(kPlainSkin).GetHWND();
  GlobalManager::ReloadSkin();
  // The single notice is from the first window's own opening. Neither a newer window nor a reload
  // sends it another.
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(GlobalManager::GetWindowByHandle(second), &window());

  ::DestroyWindow(second);
  // With the second window gone, the first is the newest again and is told so.
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_THAT(GlobalManager::GetWindows(), ElementsAre(&first));
  EXPECT_EQ(GlobalManager::GetWindowByHandle(second), nullptr);
  ::DestroyWindow(first.GetHWND());
}

// A timer callback takes no argument of the caller's, so the text travels through a global.
std::wstring message_box_text;

// The message box blocks Open() in a message loop of its own, and that loop runs this timer.
// Without it the test would wait for a click forever.
void CALLBACK ReadAndDismissMessageBox(HWND, UINT, UINT_PTR, DWORD) {
  constexpr int kTextId = 0xFFFF;
  const HWND box = ::FindWindowW(L"#32770", L"Launcher");
  // The timer keeps firing while no box is open.
  if (!box) return;
  wchar_t text[2 * MAX_PATH] = {};
  ::GetDlgItemTextW(box, kTextId, text, std::size(text));
  message_box_text = text;
  ::EndDialog(box, IDOK);
}

TEST_F(LifetimeTest, ASkinThatCannotBeBuiltIsReportedAndLeavesNoWindow) {
  AddFile("test/malformed.xml", "<Window><Box></Window>");
  // The file is well formed, but its only element is unknown, so the window would have no root.
  AddFile("test/empty.xml", "<Window><Unknown/></Window>");
  const UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &ReadAndDismissMessageBox);
  for (const std::wstring& file :
       std::vector<std::wstring>{L"missing.xml", L"malformed.xml", L"empty.xml", std::wstring(400, L'x')}) {
    auto failing = std::make_unique<SkinWindow>(file);
    // Open() takes the object over, so the token has to be fetched before the move to tell later
    // whether the object was deleted.
    const ui::LifeToken alive = failing->GetWeakFlag();
    EXPECT_EQ(ui::WindowImplBase::Open(std::move(failing), nullptr, WS_POPUP), nullptr);
    // The message is cut to 259 characters. The text before the file name takes 29, so 230 of the
    // 400 letters remain, while the short names fit whole.
    EXPECT_EQ(message_box_text, (L"Failed to load xml file test\\" + file).substr(0, 259));
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(GlobalManager::GetWindows().empty());
  }
  ::KillTimer(nullptr, timer);
}

TEST_F(LifetimeTest, ACreationThatWindowsRefusesDeletesTheObjectToo) {
  auto orphan = std::make_unique<SkinWindow>(L"skin.xml");
  const ui::LifeToken alive = orphan->GetWeakFlag();
  // Windows refuses a child window without a parent. Open() must delete the object itself then, as
  // there is no window whose end could do it.
  EXPECT_EQ(ui::WindowImplBase::Open(std::move(orphan), nullptr, WS_CHILD), nullptr);
  EXPECT_TRUE(alive.expired());
}

TEST_F(LifetimeTest, APlainWindowBelongsToItsOwner) {
  PlainWindow closed;
  // Before Create() there is nothing to close, and Close() says so.
  EXPECT_FALSE(closed.Close());
  const HWND first = closed.Create(nullptr, L"", WS_POPUP);
  EXPECT_TRUE(closed.Close());
  // Close() does not destroy the window on the spot but once the waiting messages are handled. The
  // object outlives it and only loses its handle.
  Settle();
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(closed.GetHWND(), nullptr);

  auto edit = std::make_unique<PlainWindow>(L"EDIT");
  const HWND second = edit->Create(nullptr, L"one\r\ntwo", WS_POPUP | ES_MULTILINE, 0, false, {0, 0, 100, 100});
  // Two lines show that the system's EDIT control does the work behind this window.
  EXPECT_EQ(::SendMessageW(second, EM_GETLINECOUNT, 0, 0), 2);
  // Deleting the object takes its window along.
  edit.reset();
  EXPECT_FALSE(::IsWindow(second));

  EXPECT_EQ(PlainWindow(L"NoSuchClass").Create(nullptr, L"", WS_POPUP), nullptr);
}

TEST_F(LifetimeTest, AReplacedRootLivesUntilTheCleanUpAndTakesOnlyItsOwnNames) {
  OpenPair();
  Click(kInA);
  const ui::ControlRef old = &Find(L"a");
  auto root = std::make_unique<ui::Control>();
  root->SetName(L"a");
  root->SetBkColor(L"green");
  ASSERT_TRUE(window().AttachRoot(std::move(root)));
  // The old controls must not die yet, because one of their handlers may be the one that swapped
  // the root.
  EXPECT_TRUE(old);
  // The window forgets its pointers into the old tree at once, although the tree itself is deleted
  // later.
  EXPECT_EQ(window().GetFocusControl(), nullptr);
  EXPECT_EQ(window().GetHoverControl(), nullptr);

  Advance(kAnimationTime);
  EXPECT_FALSE(old);
  // The name "a" was in both trees. Deleting the old control must not remove the entry of the new
  // one.
  EXPECT_EQ(window().FindControl(L"a"), window().GetRoot());
  EXPECT_EQ(window().FindControl(L"A"), nullptr);
  EXPECT_EQ(window().FindControl(L"b"), nullptr);
  EXPECT_EQ(Pixel(kInB), kGreen);

  // A null root is refused, and after it the window must still bear painting, clicks and a reload.
  // None of these may leave an area that waits for a repaint.
  EXPECT_FALSE(window().AttachRoot(nullptr));
  window().Invalidate();
  Click(kInA);
  GlobalManager::ReloadSkin();
  EXPECT_FALSE(::GetUpdateRect(hwnd(), nullptr, FALSE));
}

TEST_F(LifetimeTest, OptionGroupsKeepEachMemberOnceAndEndWithTheLast) {
  ui::Window host;
  ui::Control a, b;
  EXPECT_TRUE(host.AddOptionGroup(L"g", &b));
  EXPECT_TRUE(host.AddOptionGroup(L"g", &a));
  EXPECT_FALSE(host.AddOptionGroup(L"g", &b));
  host.RemoveOptionGroup(L"other", &a);
  // The members keep the order in which they were added, and the second attempt to add "b" changes
  // nothing. Removing from a group that does not exist is harmless.
  EXPECT_THAT(*host.GetOptionGroup(L"g"), ElementsAre(&b, &a));
  host.RemoveOptionGroup(L"g", &a);
  host.RemoveOptionGroup(L"g", &b);
  // A group without members no longer exists, so the result is null and not an empty list.
  EXPECT_EQ(host.GetOptionGroup(L"g"), nullptr);
}

// Wine's GetGuiResources counts nothing, so this tries every slot of the handle table.
int CountGdiObjects() {
  int count = 0;
  // The bare slot number serves as the handle, and GetObjectType gives 0 for a slot without an
  // object.
  for (uintptr_t index = 1; index <= 0xFFFF; ++index) count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  return count;
}

TEST_F(LifetimeTest, OpeningAndClosingLeavesNothingBehind) {
  // Two frames make the picture an animation, which needs a timer while the window is open.
  AddFile("test/spin.gif", MakeGif({8, 8}, {{kRed, 5}, {kBlue, 5}}));
  const auto open_and_close = [this] {
    OpenWindow(R"(<Window size="200,100" roundcorner="8,8"><HBox>
                    <Control bkimage="spin.gif" tooltiptext="Hint" hotcolor="red"/>
                    <Control alpha="128" bkcolor="blue" bordersize="1" bordercolor="red"/></HBox></Window>)");
    MouseMove(kInA);
    Send(WM_MOUSEHOVER, 0, Pack(kInA));
    EXPECT_EQ(GlobalManager::GetImageCache().GetCount(), 2u);
    EXPECT_GT(ui::TimerManager::GetInstance().GetTimerCount(), 0u);
    // This is counted while the window holds its objects, to show below that the counter really
    // notices them.
    const int while_open = CountGdiObjects();
    window().Close();
    // Closing fades first, so the time of two animations leaves room for the fade and the cleaning
    // up after it.
    Advance(2 * kAnimationTime);
    return while_open;
  };
  // The first time fills the system's own caches.
  open_and_close();
  const int before = CountGdiObjects();
  // Five rounds make a small leak add up: one object lost per round would end at five above the
  // count before.
  for (int round = 0; round < 5; ++round) EXPECT_GT(open_and_close(), before);

  EXPECT_EQ(CountGdiObjects(), before);
  EXPECT_EQ(GlobalManager::GetImageCache().GetCount(), 0u);
  // A period of 0 means that no timer is left to wake the thread up.
  EXPECT_EQ(ui::TimerManager::GetInstance().GetWakeUpPeriod(), 0ms);
  EXPECT_TRUE(GlobalManager::GetWindows().empty());
}

}  // namespace
}  // namespace test
