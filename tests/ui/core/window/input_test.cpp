// Mouse and keyboard messages on their way to the controls.
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <future>
#include <thread>

#include "probe.h"

namespace test {
namespace {

using enum ui::EventType;
using ui::EventType;

// The fixture's helpers MouseMove, MouseLeave and Click hide the event types of the same names,
// which is why those are written with EventType:: in these tests.
class InputTest : public ProbeTest {
 protected:
  // An empty string means that no control has the focus.
  std::wstring Focused() const { return window().GetFocusControl() ? window().GetFocusControl()->GetName() : L""; }
};

TEST_F(InputTest, HoverFollowsTheMouseAndEndsWhenItLeavesTheWindow) {
  OpenPair(R"(hotcolor="red")");
  MouseMove(kInA);
  MouseMove(kInA + ui::Point{1, 0});
  // Only the first of the two moves enters the control. TakeLog() also empties the log, so each
  // check sees just the events since the last one.
  EXPECT_EQ(TakeLog(), (Log{{L"a", MouseEnter}, {L"a", EventType::MouseMove}, {L"a", EventType::MouseMove}}));
  // The hot color fades in, so the full red is there only after the animation.
  Advance(kAnimationTime);
  EXPECT_EQ(Pixel(kInA), kRed);

  MouseMove(kInB);
  // The old control hears that the mouse left before the new one hears that it came.
  EXPECT_EQ(TakeLog(), (Log{{L"a", EventType::MouseLeave}, {L"b", MouseEnter}, {L"b", EventType::MouseMove}}));
  EXPECT_EQ(LastEvent(L"b").mousePoint, kInB);

  MouseLeave();
  EXPECT_EQ(TakeLog(), (Log{{L"b", EventType::MouseLeave}}));
  EXPECT_EQ(window().GetHoverControl(), nullptr);

  MouseMove(kInA);
  Send(WM_MOUSEHOVER, 0, Pack(kInA));
  TakeLog();
  MouseLeave();
  EXPECT_EQ(TakeLog(), (Log{{L"a", EventType::MouseLeave}})) << "straight from a rest";
}

TEST_F(InputTest, TheTopmostControlThatTakesTheMouseIsHit) {
  OpenContent(R"(<Box><Probe name="under"/><Probe name="over"/><Probe name="deaf" mouse="false"/>
                 <Probe name="hidden" visible="false"/></Box>)");
  // Later children lie on top, so "over" covers "under". The two above it are passed by, one
  // because it refuses the mouse and one because it is invisible.
  EXPECT_EQ(window().FindControl(kInA), &Find(L"over"));
  EXPECT_EQ(window().FindControl(ui::Point{200, 0}), nullptr);
}

TEST_F(InputTest, APressFocusesCapturesAndKeepsTheMovesUntilItsRelease) {
  OpenPair();
  MouseMove(kInA);
  TakeLog();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(kInA));
  // The focus moves before the press is delivered, so a handler of ButtonDown already finds its
  // control focused.
  EXPECT_EQ(TakeLog(), (Log{{L"a", InnerSetFocus}, {L"a", SetFocus}, {L"a", ButtonDown}}));
  EXPECT_EQ(::GetCapture(), hwnd());
  EXPECT_TRUE(window().IsCaptured());

  MouseMove(kInB);
  MouseUp({-5, 300});
  // Hover still follows the mouse during the drag, but the move itself goes to the captured
  // control. The release outside the window ends the capture without a Click.
  EXPECT_EQ(TakeLog(),
            (Log{{L"a", EventType::MouseLeave}, {L"b", MouseEnter}, {L"a", EventType::MouseMove}, {L"a", ButtonUp}}));
  // The negative x must survive its way through the 16 bit half of the lParam, as a signed number.
  EXPECT_EQ(LastEvent(L"a").mousePoint, (ui::Point{-5, 300}));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(window().IsCaptured());
}

TEST_F(InputTest, DoubleClickRightClickAndWheel) {
  OpenPair(R"(menu="true")");
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, Pack(kInB));
  MouseUp(kInB);
  EXPECT_EQ(TakeLog(), (Log{{L"b", InnerDoubleClick}, {L"b", ButtonUp}, {L"b", EventType::Click}}));
  // A double click replaces the second press, and unlike a press it does not take the focus.
  EXPECT_EQ(Focused(), L"");

  ::SetWindowPos(hwnd(), nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RightClick(kInA);
  // A right click may cause other events too, such as those of the hover, so only these three are
  // required.
  EXPECT_THAT(TakeLog(), testing::IsSupersetOf(Log{{L"a", RButtonDown}, {L"a", RButtonUp}, {L"a", InnerMenu}}));
  // The window stands at (30, 20), so this holds only if the point is kept in client coordinates.
  EXPECT_EQ(window().GetLastMousePoint(), kInA);
  EXPECT_EQ(window().GetPressedControl(), nullptr);

  Wheel(kInB, -2);
  EXPECT_EQ(TakeLog(), (Log{{L"b", ScrollWheel}}));
  // One notch of the wheel is 120, so two notches down are -240. The wheel message carries a
  // screen point, which must reach the control as a client point.
  EXPECT_EQ(static_cast<int>(LastEvent(L"b").wParam), -240);
  EXPECT_EQ(LastEvent(L"b").mousePoint, kInB);
}

TEST_F(InputTest, LosingTheFocusEndsOnlyTheDragOfAControlThatAsksForIt) {
  // OpenPair gives the attributes to "a" alone. "b" is thus the plain control whose drag outlives
  // the loss of the focus.
  OpenPair(R"(kind="scrollbar")");
  MouseDown(kInA);
  TakeLog();
  Send(WM_KILLFOCUS);
  EXPECT_THAT(TakeLog(), testing::Contains(Heard{L"a", ButtonUp}));
  EXPECT_FALSE(window().IsCaptured());

  MouseDown(kInB);
  TakeLog();
  Send(WM_KILLFOCUS);
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_TRUE(window().IsCaptured());
}

TEST_F(InputTest, AControlOfAnotherWindowGetsNoInput) {
  ui::Window other;
  OpenPair();
  Find(L"a").SetWindow(&other);
  Click(kInA);
  Wheel(kInA, 1);
  window().SetFocusControl(&Find(L"a"));
  // "other" is destroyed when this test ends, before the fixture's window is, so the control must
  // not go on pointing to it.
  Find(L"a").SetWindow(&window());
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(InputTest, FocusMovesWithItsFourEventsAndNeverToAnUnusableControl) {
  OpenPair();
  Find(L"a").SetFocus();
  TakeLog();
  // Focusing the control that already has the focus sends nothing, so the log below holds one
  // change only.
  Find(L"a").SetFocus();
  Find(L"b").SetFocus();
  EXPECT_EQ(TakeLog(), (Log{{L"a", InnerKillFocus}, {L"a", KillFocus}, {L"b", InnerSetFocus}, {L"b", SetFocus}}));

  for (const wchar_t* attribute : {L"enabled", L"visible"}) {
    Find(L"b").SetFocus();
    Find(L"a").SetAttribute(attribute, L"false");
    window().SetFocusControl(&Find(L"a"));
    // An unusable target does not leave the focus where it was: "b" loses it and nobody gets it.
    EXPECT_EQ(Focused(), L"") << attribute;
    // The attribute is set back so that the next round tests the other one by itself.
    Find(L"a").SetAttribute(attribute, L"true");
  }
}

TEST_F(InputTest, KeysGoToTheFocusAndAKeyUpToWhoeverGotTheKeyDown) {
  OpenPair();
  PressKey('Q');
  // Without a focused control the key goes nowhere.
  EXPECT_EQ(TakeLog(), Log{});

  Find(L"a").SetFocus();
  Send(WM_KEYDOWN, 'Q');
  Find(L"b").SetFocus();
  TakeLog();
  Send(WM_KEYUP, 'Q');
  // The first key up settled the key down that went to "a". This one has no key down to match and
  // is dropped, not sent to "b".
  Send(WM_KEYUP, 'Q');
  Send(WM_IME_STARTCOMPOSITION);
  Send(WM_IME_ENDCOMPOSITION);
  Type(L"中");
  EXPECT_EQ(TakeLog(), (Log{{L"a", KeyUp}, {L"b", ImeStartComposition}, {L"b", ImeEndComposition}, {L"b", Char}}));
  EXPECT_EQ(LastEvent(L"a").key, L'Q');
  EXPECT_EQ(LastEvent(L"b").key, L'中');
}

TEST_F(InputTest, TabWalksTheUsableControlsInDocumentOrderAndWraps) {
  OpenContent(R"(<VBox><Probe name="1"/><Probe name="off" enabled="false"/>
                   <HBox><Probe name="2"/><Probe name="hidden" visible="false"/></HBox>
                   <Box visible="false"><Probe name="inside"/></Box><Probe name="3"/></VBox>)");
  // With no focus yet, the walk starts at the first usable control.
  window().FocusNextTabControl();
  std::wstring visited = Focused();
  for (const int modifier : {0, 0, 0, VK_SHIFT, VK_SHIFT, VK_SHIFT}) {
    PressKey(VK_TAB, modifier);
    visited += Focused();
  }
  // The start gives 1, three tabs give 2, 3 and again 1, and three tabs with shift give 3, 2 and
  // 1. The disabled control, the hidden one and the one in a hidden box never appear.
  EXPECT_EQ(visited, L"1231321");
}

TEST_F(InputTest, AControlThatWantsTabKeepsTheFocus) {
  OpenPair(R"(kind="edit")");
  Find(L"a").SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(Focused(), L"a");
}

TEST_F(InputTest, RestingShowsTheControlsTooltipUntilTheMouseMovesOn) {
  OpenPair(R"(tooltiptext="Hint")");
  Find(L"a").SetToolTipWidth(123);
  MouseMove(kInA);
  Send(WM_MOUSEHOVER, 0, Pack(kInA));
  EXPECT_EQ(TakeLog().back(), (Heard{L"a", MouseHover}));

  const HWND tooltip = ::FindWindowW(TOOLTIPS_CLASSW, nullptr);
  ASSERT_NE(tooltip, nullptr);
  wchar_t text[80] = {};
  // The shorter V2 size is accepted by older common controls too, which refuse the full structure.
  // The window and the id together name the tool whose text is read.
  TOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .hwnd = hwnd(), .uId = UINT_PTR(hwnd()), .lpszText = text};
  ::SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"Hint");
  EXPECT_EQ(::SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 123);
  EXPECT_TRUE(::IsWindowVisible(tooltip));

  MouseMove(kInB);
  EXPECT_FALSE(::IsWindowVisible(tooltip));
  Send(WM_MOUSEHOVER, 0, Pack(kInB));
  // "b" has no tooltip text, so resting on it shows nothing, not even the hint of "a".
  EXPECT_FALSE(::IsWindowVisible(tooltip));

  ::DestroyWindow(hwnd());
  EXPECT_FALSE(::IsWindow(tooltip));
}

TEST_F(InputTest, TheControlUnderTheMouseChoosesTheCursorExceptDuringADrag) {
  OpenPair(R"(cursortype="hand")");
  // WM_SETCURSOR carries no position, so the real cursor has to be moved first for the window to
  // find the control under it.
  const auto ask_for_cursor_at = [this](ui::Point point) {
    const ui::Point screen = ToScreen(point);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageW(hwnd(), WM_SETCURSOR, WPARAM(hwnd()), HTCLIENT);
    return ::GetCursor();
  };
  const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
  EXPECT_EQ(ask_for_cursor_at(kInB), ::LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(ask_for_cursor_at(kInA), hand);
  ::SendMessageW(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Pack(kInA));
  // "a" was pressed and not released, so its cursor stays even over "b".
  EXPECT_EQ(ask_for_cursor_at(kInB), hand);
}

TEST_F(InputTest, NativeChildrenGetTheirNotificationsBack) {
  OpenPair();
  const HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, hwnd(), nullptr, nullptr, nullptr);
  // The child answers with the number of the message it got, so the sender can see that it was
  // reflected with 0x2000 added. A WM_NOTIFY is counted in its header instead.
  const WNDPROC echo = [](HWND, UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message == 0x2000 + WM_NOTIFY) ++reinterpret_cast<NMHDR*>(lparam)->code;
    return message;
  };
  const LONG_PTR original = ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(echo));
  for (const UINT message : {WM_COMMAND, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
    EXPECT_EQ(::SendMessageW(hwnd(), message, 0, LPARAM(child)), 0x2000 + message);
  }
  // Here the child is found through the header's hwndFrom, while the messages above carry its
  // handle in the lParam.
  NMHDR header{child, 0, 0};
  ::SendMessageW(hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(header.code, 1u);
  ::SetWindowLongPtrW(child, GWLP_WNDPROC, original);
  // A notification without a header has no sender to return it to and gives 0.
  EXPECT_EQ(Send(WM_NOTIFY), 0);
}

TEST_F(InputTest, NotificationsAreNotReflectedToAnotherThreadsWindow) {
  OpenPair();
  // It is static because a window procedure is a lambda without captures and can reach no local
  // variable.
  static std::atomic<int> reflections;
  std::promise<HWND> created;
  std::thread stranger([&] {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const WNDPROC count = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
      reflections += message == 0x2000 + WM_NOTIFY;
      return 0;
    };
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(count));
    // The handle is handed over only after the counting procedure is in place, so no reflection
    // could slip by uncounted.
    created.set_value(window);
    // Messages sent from another thread are delivered inside GetMessageW, so the loop needs no
    // dispatch. WM_QUIT ends it.
    for (MSG message; ::GetMessageW(&message, nullptr, 0, 0) > 0;) continue;
  });
  const NMHDR header{created.get_future().get(), 0, 0};
  Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  ::PostMessageW(header.hwndFrom, WM_QUIT, 0, 0);
  // The count is final only after the thread has ended, and the thread uses the promise on this
  // stack until then.
  stranger.join();
  EXPECT_EQ(reflections, 0);
}

struct Filter final : ui::IUIMessageFilter {
  LRESULT MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) override {
    // The filter claims both messages, but the window heeds that only for the press.
    handled = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN;
    return 7;
  }
};

TEST_F(InputTest, AFilterCanEndAnyMessageButAMouseMove) {
  Filter filter;
  OpenPair();
  window().AddMessageFilter(&filter);
  EXPECT_EQ(Send(WM_LBUTTONDOWN, 0, Pack(kInA)), 7);
  MouseMove(kInA);
  // The log holds no ButtonDown, so the filtered press never reached "a".
  EXPECT_EQ(TakeLog(), (Log{{L"a", MouseEnter}, {L"a", EventType::MouseMove}}));

  // The window holds a pointer to a filter on this stack, and removing it also lets the next press
  // through.
  window().RemoveMessageFilter(&filter);
  Send(WM_LBUTTONDOWN, 0, Pack(kInA));
  EXPECT_THAT(TakeLog(), testing::Contains(Heard{L"a", ButtonDown}));
}

// Every event of a long gesture in turn destroys the control that receives it, or the whole window.
TEST_F(InputTest, AnyHandlerMayDestroyItsControlOrItsWindow) {
  // The order matters: "a" gets each of its events first, and the closing click on "b" takes the
  // focus from "a" and shows that the window still works.
  const std::pair<UINT, ui::Point> kGesture[] = {
      {WM_MOUSEMOVE, kInA}, {WM_MOUSEHOVER, kInA},  {WM_LBUTTONDOWN, kInA}, {WM_LBUTTONUP, kInA}, {WM_KEYDOWN, {}},
      {WM_KEYUP, {}},       {WM_SIZE, {}},          {WM_RBUTTONDOWN, kInA}, {WM_RBUTTONUP, kInA}, {WM_MOUSELEAVE, {}},
      {WM_MOUSEMOVE, kInB}, {WM_LBUTTONDOWN, kInB}, {WM_LBUTTONUP, kInB}};
  for (const bool whole_window : {false, true}) {
    for (const EventType type :
         {MouseEnter, EventType::MouseMove, MouseHover, SetFocus, ButtonDown, ButtonUp, EventType::Click, KeyDown,
          KeyUp, WindowSize, RButtonUp, EventType::MouseLeave, KillFocus}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(type) << (whole_window ? " window" : " control"));
      OpenPair();
      const ui::ControlRef a = &Find(L"a");
      // With the delay switched off, Remove() deletes the control at once, while its own handler
      // is still running.
      Find<ui::Box>(L"root").SetDelayedDestroy(false);
      a->AddHandler(type, [&](ui::EventArgs*) {
        return whole_window ? ::DestroyWindow(hwnd()) != 0 : Find<ui::Box>(L"root").Remove(a.get());
      });
      for (const auto& [message, point] : kGesture) {
        if (IsWindowAlive()) Send(message, 0, Pack(point));
      }
      // The reference turns empty when the control dies, which also proves that the event arrived
      // at all.
      EXPECT_FALSE(a);
      ASSERT_EQ(IsWindowAlive(), !whole_window);
      if (whole_window) continue;
      // After the loss of "a", the rest of the gesture must still reach "b".
      EXPECT_EQ(Focused(), L"b");
      ::DestroyWindow(hwnd());
    }
  }
}

}  // namespace
}  // namespace test
