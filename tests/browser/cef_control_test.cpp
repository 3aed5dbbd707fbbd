// The off-screen control: frames, input, developer tools and destruction.
#include "browser/cef_control.h"

#include "browser/input_modifiers.h"
#include "browser/paint_buffer.h"
#include "browser_fixture.h"
#include "ui/core/box.h"

namespace browser {
namespace {

using test::kGreen;
using test::kPageColor;
using test::PopupColorAt;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// In a key state byte the high bit means that the key is held and the low bit that a lock key is
// switched on, so the two can be combined.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;
// Bit 24 of a key message's lParam, which tells keys that share a virtual key code apart, such as
// the two Enter keys.
constexpr LPARAM kExtended = 0x1000000;

// Replaces the calling thread's keyboard table for a scope. The destructor does not bring back the
// earlier table but releases every key, so nested scopes would not restore the outer one.
class ScopedKeys {
 public:
  explicit ScopedKeys(const std::map<int, BYTE>& states) { Set(states); }
  ~ScopedKeys() { Set({}); }

 private:
  static void Set(const std::map<int, BYTE>& states) {
    // Starting from zeros makes every key that the map leaves out count as released and untoggled,
    // whatever the real keyboard is doing.
    BYTE keys[256] = {};
    for (const auto& [key, state] : states) keys[key] = state;
    ::SetKeyboardState(keys);
  }
};

class CefControlTest : public test::BrowserTest {
 protected:
  // Places a second 160x100 view beside the one that the fixture opens. The box owns the control
  // afterwards, so the returned reference dies with a Detach whose result is dropped.
  CefControl& AddView(ui::Point origin) {
    auto view = std::make_unique<CefControl>();
    view->ApplyAttributeList(base::StringPrintf(LR"(width="160" height="100" margin="%d,%d,0,0")", origin.x, origin.y));
    view->SetTransparentPainting(true);
    // Taken before the move, because the pointer is empty once the box has the control.
    CefControl& added = *view;
    Find<ui::Box>(L"root").Add(std::move(view));
    return added;
  }
};

TEST_F(CefControlTest, ShowsFramesInItsRectangleAndFollowsAResize) {
  CefControl& view = OpenPage();
  EXPECT_EQ(test::BoundsOfColor(Picture(), kPageColor), kViewRect);

  // The view starts at x=30, so a width of 300 makes 329 its last column and 330 the first one
  // that shows the background again.
  view.SetFixedWidth(300);
  AwaitPixel({329, 20}, kPageColor);
  EXPECT_EQ(Pixel(330, 20), kGreen);

  view.SetFadeVisible(false);
  EXPECT_EQ(Pixel(kViewRect.TopLeft()), kGreen);
  view.SetFadeVisible(true);
  // Hiding and showing must each reach browser 1 once: "1" for hidden, then "0" for shown.
  EXPECT_THAT(TakeLines("hidden 1 "), ElementsAre("1", "0"));
}

TEST_F(CefControlTest, TransparentFramesReplaceTheBackgroundUnlessPaintedThroughALayer) {
  OpenView();
  CefControl& blank = AddView({200, 20});
  // The blank page yields pixels of value 0, and these overwrite the green background instead of
  // being blended with it.
  AwaitPixel({210, 30}, 0);
  // Any alpha below 255 sends the view through a layer that is blended, and there a fully
  // transparent frame lets the green through.
  blank.SetAlpha(254);
  EXPECT_EQ(Pixel(210, 30), kGreen);
}

TEST_F(CefControlTest, PaintsAPopupOverThePageUntilItIsHidden) {
  OpenPage();
  // Popup coordinates are relative to the view at 30,20. A 40x30 popup at 10,5 therefore covers
  // the window from 40,25 to 79,54, and column 80 is page again.
  RunScript(L"standIn.raise('showPopup', 10, 5, 40, 30)");
  EXPECT_EQ(Pixel(40, 25), PopupColorAt(0, 0));
  EXPECT_EQ(Pixel(79, 54), PopupColorAt(39, 29));
  EXPECT_EQ(Pixel(80, 54), kPageColor);

  RunScript(L"standIn.raise('hidePopup')");
  AwaitPixel({40, 25}, kPageColor);

  // The popup starts at 23,17 in the window, outside the view. Its first 7 columns and 3 rows are
  // cut off, so the view's corner shows popup pixel 7,3, while column 29 stays background and
  // column 43 (23 + 20) is page.
  RunScript(L"standIn.raise('showPopup', -7, -3, 20, 20)");
  EXPECT_EQ(Pixel(kViewRect.TopLeft()), PopupColorAt(7, 3));
  EXPECT_EQ(Pixel(29, 20), kGreen);
  EXPECT_EQ(Pixel(43, 20), kPageColor);

  // Now the far side is cut: the popup starts at 180,110 and the view ends before 190,120, which
  // leaves popup pixel 9,9 as the last one visible.
  RunScript(L"standIn.raise('showPopup', 150, 90, 40, 30)");
  EXPECT_EQ(Pixel(189, 119), PopupColorAt(9, 9));
  EXPECT_EQ(Pixel(190, 119), kGreen);
  EXPECT_EQ(Pixel(189, 120), kGreen);
}

TEST_F(CefControlTest, ForwardsTheMouseInTheViewsCoordinates) {
  OpenPage();
  const ScopedKeys no_keys({});
  // Steps run in order and build on each other: the press captures the mouse, so the next move
  // arrives although it lies outside, and a leave repeats the last position inside. Points are in
  // window coordinates and events in the view's, so 40,50 becomes 10,30. In the flags, 2 is Shift,
  // 4 Control, and 16, 32 and 64 are the left, middle and right buttons.
  const struct {
    UINT message;
    WPARAM keys;
    ui::Point point;
    std::vector<std::string> events;
  } kSteps[] = {
      {WM_MOUSEMOVE, 0, {5, 5}, {}},
      {WM_RBUTTONDOWN, MK_RBUTTON, {5, 5}, {}},
      {WM_MOUSEMOVE, MK_CONTROL | MK_SHIFT, {40, 50}, {"move 10,30 flags=6"}},
      {WM_LBUTTONDOWN, MK_LBUTTON, {40, 50}, {"focus 1", "down 10,30 button=0 count=1 flags=16"}},
      // The press has captured the mouse.
      {WM_MOUSEMOVE, MK_LBUTTON, {-5, 10}, {"move -35,-10 flags=16"}},
      {WM_LBUTTONUP, 0, {-5, 10}, {"up -35,-10 button=0 count=1 flags=0"}},
      {WM_MBUTTONDOWN, MK_MBUTTON, {31, 22}, {"down 1,2 button=1 count=1 flags=32"}},
      {WM_MBUTTONUP, 0, {31, 22}, {"up 1,2 button=1 count=1 flags=0"}},
      {WM_MBUTTONUP, 0, {190, 22}, {}},
      {WM_RBUTTONDOWN, MK_RBUTTON, {31, 22}, {"down 1,2 button=2 count=1 flags=64"}},
      {WM_RBUTTONUP, 0, {31, 22}, {"up 31,22 button=2 count=1 flags=0"}},
      {WM_RBUTTONDBLCLK, MK_RBUTTON, {31, 22}, {"down 1,2 button=0 count=2 flags=64"}},
      {WM_MOUSEMOVE, 0, {31, 22}, {"move 1,2 flags=0"}},
      {WM_MOUSEMOVE, 0, {29, 22}, {"leave 1,2 flags=0"}},
      {WM_MOUSELEAVE, 0, {}, {}},
  };
  for (const auto& step : kSteps) {
    // Without running the queue, where Windows may have put a leave message for the real mouse.
    ::SendMessageW(hwnd(), step.message, step.keys, Pack(step.point));
    // Taking the lines empties them from the log, so each step is compared with its own events
    // alone. An empty list asserts that the step sent nothing.
    EXPECT_THAT(TakeLines("input "), ElementsAreArray(step.events)) << "step " << &step - kSteps;
  }
  EXPECT_THAT(TakeLines("captureLost"), testing::Not(IsEmpty()));
}

TEST_F(CefControlTest, ForwardsTheWheelOnlyWhereTheViewIsOnTop) {
  OpenPage();
  ui::Window& main = window();
  Wheel({40, 50}, -1);
  // This point is left of the view and must add no line to the two expected below.
  Wheel({5, 5}, 1);
  {
    // With Shift held the turn becomes horizontal: two notches of 120 arrive as 240 in x and 0 in
    // y.
    const ScopedKeys shift({{VK_SHIFT, kDown}});
    Wheel({40, 50}, 2);
  }
  EXPECT_THAT(TakeLines("input "), ElementsAre("wheel 10,30 delta=0,-120 flags=0", "wheel 10,30 delta=240,0 flags=0"));

  const ui::Point origin = ToScreen({});
  // The second window is laid over the first at the same screen position, so the point that worked
  // before now belongs to another window.
  OpenContent(R"(<Box bkcolor="red"/>)", {200, 100});
  ::SetWindowPos(hwnd(), HWND_TOPMOST, origin.x, origin.y, 0, 0, SWP_NOSIZE);
  // Makes the fixture translate points through the covered window again. Without this, the wheel
  // would be aimed by the window on top.
  UseWindow(main);
  Wheel({40, 50}, 1);
  EXPECT_THAT(TakeLines("input "), IsEmpty());
}

TEST_F(CefControlTest, ForwardsKeysOnlyWithTheFocusAndNothingWhileDisabled) {
  CefControl& view = OpenPage();
  PressKey('A');
  EXPECT_THAT(TakeLines("input "), IsEmpty());

  view.SetFocus();
  PressKey('A', VK_CONTROL);
  Type(L"b");
  // In 0x202D0001 bit 29 marks Alt as held, 0x2D is the scan code and 1 the repeat count. The
  // value must reach the page unchanged, together with system=1.
  Send(WM_SYSCHAR, 'x', 0x202D0001);
  window().SetFocusControl(nullptr);
  EXPECT_THAT(TakeLines("input "), ElementsAre("focus 1", "key type=0 code=65 native=1 system=0 flags=4",
                                               "key type=2 code=65 native=c0000001 system=0 flags=4",
                                               "key type=3 code=98 native=1 system=0 flags=512",
                                               "key type=3 code=120 native=202d0001 system=1 flags=0", "focus 0"));
  // A disabled view must not even take the focus from a click, so no "focus 1" is expected either.
  view.SetEnabled(false);
  Click(L"view");
  EXPECT_THAT(TakeLines("input "), IsEmpty());
}

TEST_F(CefControlTest, AltF4ClosesTheWindowWhileThePageHasTheKeys) {
  CefControl& view = OpenPage();
  view.SetFocus();
  // Bit 29 says that Alt is held, 0x3E is the scan code of F4, and the count is 1.
  constexpr LPARAM kAltF4 = 0x203E0001;
  Send(WM_SYSKEYDOWN, VK_F4, kAltF4);
  // The page sees the key, and the window closes all the same: forwarding must not swallow the
  // system command.
  EXPECT_THAT(TakeLines("input key "), ElementsAre("type=0 code=115 native=203e0001 system=1 flags=0"));
  Await([this] { return !IsWindowAlive(); });
}

TEST_F(CefControlTest, ShowsThePagesCursorOnlyOverTheView) {
  OpenPage();
  // 32649 is the resource number of IDC_HAND.
  RunScript(L"standIn.raise('cursor', 32649)");
  POINT original;
  ASSERT_TRUE(::GetCursorPos(&original));
  // One point inside the view and one outside it. The wait cursor set before each message ensures
  // that a handler which changes nothing fails both comparisons.
  for (const auto& [point, cursor] : {std::pair(ui::Point{40, 50}, IDC_HAND), std::pair(ui::Point{5, 5}, IDC_ARROW)}) {
    const ui::Point screen = ToScreen(point);
    ::SetCursorPos(screen.x, screen.y);
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    ::SendMessageW(hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Handles can be compared because LoadCursorW returns the same shared handle for a system
    // cursor each time.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, cursor)) << point.x;
  }
  ::SetCursorPos(original.x, original.y);
}

TEST_F(CefControlTest, TakesItsBrowserAndItsInputAlongToAnotherWindow) {
  CefControl& view = OpenPage();
  const HWND first = hwnd();
  // Detach hands over ownership, so the control and its browser live on while they belong to no
  // window.
  std::unique_ptr<ui::Control> moving = Find<ui::Box>(L"root").Detach(&view);
  OpenContent(R"(<Box name="other"/>)", {300, 140});
  Find<ui::Box>(L"other").Add(std::move(moving));
  AwaitPixel(kViewRect.TopLeft(), kPageColor);

  const ScopedKeys no_keys({});
  ::SendMessageW(first, WM_MBUTTONUP, 0, Pack({31, 21}));
  ::SendMessageW(hwnd(), WM_MBUTTONUP, 0, Pack({32, 22}));
  // The old window got 31,21 and would have reported 1,1. Just the message to the new window may
  // arrive, as 2,2.
  EXPECT_THAT(TakeLines("input up "), ElementsAre("2,2 button=1 count=1 flags=0"));

  ::DestroyWindow(first);
  RunScript(L"standIn.raise('geometry')");
  // The browser must now report the size of the new window, even with the first one destroyed.
  EXPECT_THAT(TakeLines("geometry "), ElementsAre(testing::HasSubstr(" 300x140 view=160x100 ")));
  // A single creation shows that the browser was moved along and not replaced.
  EXPECT_EQ(TakeLines("create ").size(), 1u);
}

TEST(InputModifiersTest, TellsKeysAndTheirPlacesApart) {
  // Flags are written as sums: 1 Caps Lock, 2 Shift, 4 Control, 8 Alt, 256 Num Lock, 512 keypad,
  // 1024 left and 2048 right. The extended bit works both ways: Enter belongs to the keypad with
  // it, Home and Delete without it. With both Shift keys down the left one wins, and Alt with
  // neither side down gets no side.
  const struct {
    WPARAM key;
    LPARAM lparam;
    std::map<int, BYTE> states;
    CefEventFlags flags;
  } kCases[] = {
      {'A', 0, {{VK_MENU, kDown}, {VK_CAPITAL, kToggled}, {VK_NUMLOCK, kToggled}}, 8 + 1 + 256},
      {VK_NUMPAD5, 0, {}, 512},
      {VK_SEPARATOR, 0, {}, 0},
      {VK_DIVIDE, kExtended, {}, 512},
      {VK_RETURN, 0, {}, 0},
      {VK_RETURN, kExtended, {}, 512},
      {VK_HOME, 0, {}, 512},
      {VK_DELETE, kExtended, {}, 0},
      {VK_SHIFT, 0, {{VK_SHIFT, kDown}, {VK_LSHIFT, kDown}, {VK_RSHIFT, kDown}}, 2 + 1024},
      {VK_CONTROL, 0, {{VK_CONTROL, kDown}, {VK_RCONTROL, kDown}}, 4 + 2048},
      {VK_MENU, 0, {}, 0},
      {VK_RWIN, 0, {}, 2048},
  };
  for (const auto& row : kCases) {
    const ScopedKeys keys(row.states);
    EXPECT_EQ(GetCefKeyboardModifiers(row.key, row.lparam), row.flags) << row.key;
  }
}

TEST_F(CefControlTest, ShowsTheDeveloperToolsInAnotherViewOnceThatHasItsBrowser) {
  CefControl& view = OpenPage();
  std::vector<bool> visibility;
  view.SetDevToolsVisibilityHandler([&](bool visible) { visibility.push_back(visible); });
  // Neither detaching without tools nor attaching to a control that is no browser view may call
  // the handler. The visibility list checked at the end would show it.
  view.DetachDevTools();
  view.AttachDevTools(&Find(L"root"));

  CefControl& tools = AddView({200, 20});
  view.AttachDevTools(&tools);
  // The target has no browser yet, so the request has to wait until it does.
  EXPECT_FALSE(view.IsDevToolsAttached());
  AwaitPixel({210, 30}, kPageColor);
  EXPECT_EQ(tools.GetBrowser().GetMainFrame().GetURL(), L"devtools://browser/1");
  // Attaching the same view again must not report a second "true" or create another browser.
  view.AttachDevTools(&tools);

  // The view's own browser was hidden behind the tools, and comes back.
  view.DetachDevTools();
  AwaitLine("reload 2");
  AwaitPixel({210, 30}, 0);
  EXPECT_THAT(TakeLines("hidden 2 "), ElementsAre("1", "0"));
  EXPECT_THAT(visibility, ElementsAre(true, false));
  // One browser for the page, one that the tools view made for itself, and one for the tools.
  EXPECT_EQ(TakeLines("create ").size(), 3u);
}

TEST_F(CefControlTest, AttachesTheToolsWhenOnlyItsOwnBrowserIsMissing) {
  CefControl& tools = OpenPage();
  CefControl& view = AddView({200, 20});
  // Here the target is ready and the inspected view is not. The tools come third and must point at
  // browser 2, the one that was still being made.
  view.AttachDevTools(&tools);
  AwaitLine("load 3 devtools://browser/2");
}

TEST_F(CefControlTest, ClosesABrowserThatArrivesAfterItsControlHasGone) {
  OpenPage();
  CefControl& view = AddView({200, 20});
  view.LoadURL(kPageUrl);
  // Destroys the control while its browser is still being created. The reference is dangling from
  // here on.
  Find<ui::Box>(L"root").Detach(&view).reset();
  AwaitLine("close 2");
  EXPECT_THAT(TakeLines("load 2"), IsEmpty());
}

TEST_F(CefControlTest, CanBeDestroyedWhileFramesAndMessagesStreamIn) {
  OpenView();
  for (int round = 0; round < 10; ++round) {
    CefControl& view = AddView({200, 20});
    Load(view, kPageUrl);
    // Held beyond the control's life, so that the count of references can show when the runtime
    // has let go of the handler.
    const CefRefPtr<CefClient> handler = view.GetBrowser().GetHost().GetClient();
    // The log keeps the messages of earlier rounds, so progress is measured from this count.
    const size_t calls_before = log_.Lines("message ").size();

    // The stream reports a title with each frame, and may never leave the loop idle: the control goes from inside it.
    int frames = 0;
    bool destroyed = false;
    view.SetTitleChangeHandler([&](const std::wstring&) {
      EXPECT_FALSE(destroyed);
      // Each round lets the stream run one title longer, from 5 in the first to 14 in the last,
      // and also waits for three bridge messages, so destruction meets both kinds of traffic at
      // varying moments.
      if (++frames < 5 + round || log_.Lines("message ").size() < calls_before + 3) return;
      Find<ui::Box>(L"root").Detach(&view).reset();
      destroyed = true;
    });
    // The function passes itself as the callback, so every answer starts the next call and the
    // bridge stays busy.
    view.LoadURL(L"javascript:standIn.raise('stream'); (function again() { LauncherWebBridge.call('f', again); })()");
    // A single remaining reference is the one held here, which means that the runtime has released
    // its own.
    Await([&] { return destroyed && handler->HasOneRef(); });
  }
}

TEST_F(CefControlTest, DestructionWaitsForAHandlerOnTheRuntimesThread) {
  CefControl& view = OpenPage();
  // Atomic because the handler sets and reads them on another thread than the test.
  std::atomic<bool> entered = false, destroying = false, left = false;
  view.SetBeforePopupHandler([&](const std::wstring&) {
    entered = true;
    // Only gives a destructor that does not wait the time to show it.
    if (test::WaitUntil([&] { return destroying.load(); })) ::Sleep(100);
    left = true;
    return false;
  });
  view.LoadURL(L"javascript:open('http://example.com/')");
  Await([&] { return entered.load(); });
  // Set right before the destructor, so that the handler is still sleeping when destruction
  // begins. A destructor that returned early would find "left" still false.
  destroying = true;
  Find<ui::Box>(L"root").Detach(&view).reset();
  EXPECT_TRUE(left);
}

TEST(PaintBufferTest, NeverWritesToTheFrameBeingReadAndReusesItsMemory) {
  PaintBuffer buffer;
  const auto put = [&](uint32_t color, int side) {
    // Every put names just one pixel as changed, whatever the size of the frame.
    const CefRect dirty{0, 0, 1, 1};
    buffer.Put({&dirty, 1}, std::vector<uint32_t>(side * side, color).data(), side, side);
  };
  put(1, 8);
  ASSERT_TRUE(buffer.TakeNewest());
  const uint32_t* const first_memory = buffer.current().pixels.data();
  // Two frames arrive while the first is being read: neither may touch its 64 pixels, and the
  // second replaces the first of the two.
  put(2, 4);
  put(3, 4);
  EXPECT_EQ(buffer.current().pixels, std::vector<uint32_t>(64, 1));

  ASSERT_TRUE(buffer.TakeNewest());
  EXPECT_FALSE(buffer.TakeNewest());
  EXPECT_EQ(buffer.current().pixels, std::vector<uint32_t>(16, 3));
  // The put named a 1x1 rectangle, but the frame taken before was 8x8, so the full width of 4 has
  // to be reported as changed.
  EXPECT_EQ(buffer.current().dirty.at(0).width, 4);

  // The 36 pixels fit into the memory that held the first 64, which has been free since the second
  // take, so the same address must come back.
  put(4, 6);
  ASSERT_TRUE(buffer.TakeNewest());
  EXPECT_EQ(buffer.current().pixels.data(), first_memory);
}

}  // namespace
}  // namespace browser
