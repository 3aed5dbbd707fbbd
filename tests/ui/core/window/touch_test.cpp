// Touch and pointer messages, with a stand-in for the touch screen behind them.
#include <windows.h>

#include "probe.h"
#include "ui/core/window/touch_api.h"

namespace test {
namespace {

using enum ui::EventType;

// The stubs do not look behind this value. It only has to arrive unchanged in the event's lParam.
constexpr LPARAM kInputHandle = 0x1234;

// What the stubs report. It is global because the API table holds plain function pointers, and a
// lambda that captures the fixture does not convert to one.
struct Screen {
  POINT point;
  DWORD touchFlags = 0;
  DWORD touchId = 1;
  POINTER_INPUT_TYPE pointerType = PT_TOUCH;
  int closedHandles = 0;
} screen;

// Serves touch and pen alike, as both structures have `pointerInfo` and `pressure`. The pressure
// is a template parameter because a plain function has nowhere else to keep it.
template <typename Info, UINT32 pressure>
BOOL WINAPI GetPointerInfo(UINT32, Info* info) {
  info->pointerInfo.ptPixelLocation = screen.point;
  info->pressure = pressure;
  return TRUE;
}

class TouchTest : public ProbeTest {
 protected:
  TouchTest() {
    screen = {};
    ui::TouchApi& api = ui::TouchApi::Get();
    // Touch input gives coordinates in hundredths of a pixel, hence the factor of 100.
    api.getTouchInputInfo = [](HTOUCHINPUT, UINT, TOUCHINPUT* input, int) -> BOOL {
      *input = {
          .x = screen.point.x * 100, .y = screen.point.y * 100, .dwID = screen.touchId, .dwFlags = screen.touchFlags};
      return TRUE;
    };
    // The count after the increment is never zero, so it doubles as TRUE.
    api.closeTouchInputHandle = [](HTOUCHINPUT) -> BOOL { return ++screen.closedHandles; };
    api.getPointerType = [](UINT32, POINTER_INPUT_TYPE* type) -> BOOL { return *type = screen.pointerType; };
    // Windows reports pressure from 0 to 1024, so 512 arrives as 0.5 and 256 as 0.25.
    api.getPointerTouchInfo = &GetPointerInfo<POINTER_TOUCH_INFO, 512>;
    api.getPointerPenInfo = &GetPointerInfo<POINTER_PEN_INFO, 256>;

    // The window is then moved off the screen's origin, so that a missing conversion between
    // screen and client coordinates would show.
    OpenPair(R"(nofocus="true")");
    ::SetWindowPos(hwnd(), nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  ~TouchTest() override { ui::TouchApi::Get() = realApi_; }

  // The screen's state is set before the message is sent, as the stubs read it while the window
  // handles it.
  void Touch(DWORD flags, ui::Point point) {
    screen.touchFlags = flags;
    screen.point = ui::ToNative(ToScreen(point));
    Send(WM_TOUCH, 1, kInputHandle);
  }
  // Whether the message was handled.
  bool Pointer(UINT message, ui::Point point, WORD flags = POINTER_MESSAGE_FLAG_PRIMARY) {
    screen.point = ui::ToNative(ToScreen(point));
    bool handled = false;
    // Calls the window directly, since `handled` would not come back through SendMessage. The low
    // word is the pointer's id, the high word its flags.
    window().RouteMessage(message, MAKEWPARAM(5, flags), 0, handled);
    return handled;
  }

  // Copied before the constructor's body puts the stubs in, so the destructor can restore the real
  // functions.
  const ui::TouchApi realApi_ = ui::TouchApi::Get();
};

TEST_F(TouchTest, ATouchHoldsItsControlAndShutsTheMouseOut) {
  Touch(TOUCHEVENTF_DOWN, kInA);
  EXPECT_EQ(LastEvent(L"a").mousePoint, kInA);
  EXPECT_EQ(LastEvent(L"a").lParam, kInputHandle);
  EXPECT_TRUE(window().IsCaptured());

  MouseDown(kInB);
  Touch(TOUCHEVENTF_MOVE, kInA);
  Touch(TOUCHEVENTF_MOVE, kInB);
  Touch(TOUCHEVENTF_UP, kInB);
  // The mouse press on "b" gives no ButtonDown. Of the two moves, the first to the point already
  // touched, one TouchMove is left, and "a" gets the rest of the touch although it ends over "b".
  EXPECT_EQ(TakeLog(), (Log{{L"a", TouchDown}, {L"b", MouseEnter}, {L"a", TouchMove}, {L"a", TouchUp}}));
  EXPECT_FALSE(window().IsCaptured());
  // One handle for each of the four touch messages.
  EXPECT_EQ(screen.closedHandles, 4);
}

TEST_F(TouchTest, IgnoredTouchesStillCloseTheirHandle) {
  // A touch with id 0 is ignored. The next touch and the pointer are ignored because the mouse
  // button is already held on "a".
  screen.touchId = 0;
  Touch(TOUCHEVENTF_DOWN, kInB);
  screen.touchId = 1;
  Send(WM_LBUTTONDOWN, 0, Pack(kInA));
  Touch(TOUCHEVENTF_DOWN, kInB);
  EXPECT_TRUE(Pointer(WM_POINTERDOWN, kInB));
  EXPECT_EQ(TakeLog(), (Log{{L"a", ButtonDown}}));
  EXPECT_EQ(screen.closedHandles, 2);
}

TEST_F(TouchTest, FingersAndPensArriveWithTheirPressure) {
  const struct {
    POINTER_INPUT_TYPE type;
    UINT end;
    float pressure;
  } kCases[] = {
      {PT_TOUCH, WM_POINTERUP, 0.5f}, {PT_PEN, WM_POINTERLEAVE, 0.25f}, {PT_PEN, WM_POINTERCAPTURECHANGED, 0.25f}};
  // Puts the mouse over "a" first, so that what hovering logs is dropped by the TakeLog at the
  // start of each case.
  MouseMove(kInA);
  for (const auto& [type, end, pressure] : kCases) {
    TakeLog();
    screen.pointerType = type;
    EXPECT_TRUE(Pointer(WM_POINTERDOWN, kInA));
    EXPECT_TRUE(Pointer(WM_POINTERUPDATE, kInA + ui::Point{3, 3}));
    EXPECT_EQ(LastEvent(L"a").pressure, pressure);
    EXPECT_EQ(LastEvent(L"a").mousePoint, (kInA + ui::Point{3, 3}));
    // The pointer ends over "b", but PointerUp goes to the control that was pressed, and all three
    // end messages count as an end.
    EXPECT_TRUE(Pointer(end, kInB));
    EXPECT_EQ(TakeLog(), (Log{{L"a", PointerDown}, {L"a", PointerMove}, {L"a", PointerUp}}));
    EXPECT_FALSE(window().IsCaptured());
  }
}

TEST_F(TouchTest, OtherPointersAreSwallowedOrLeftToWindows) {
  // A pointer that is not the primary one is reported as handled and raises no event.
  EXPECT_TRUE(Pointer(WM_POINTERDOWN, kInA, /*flags=*/0));
  screen.pointerType = PT_MOUSE;
  EXPECT_FALSE(Pointer(WM_POINTERDOWN, kInA));
  screen.pointerType = PT_PEN;
  // Without the function there is no way to read the pen, so the message is passed on as
  // unhandled.
  ui::TouchApi::Get().getPointerPenInfo = nullptr;
  EXPECT_FALSE(Pointer(WM_POINTERDOWN, kInA));
  EXPECT_EQ(TakeLog(), Log{});

  screen.pointerType = PT_TOUCH;
  // The control still gets its events, but the messages are reported as unhandled, which lets
  // Windows turn them into mouse messages.
  Find(L"a").SetReceivePointer(false);
  EXPECT_FALSE(Pointer(WM_POINTERDOWN, kInA));
  EXPECT_FALSE(Pointer(WM_POINTERUP, kInA));
  EXPECT_EQ(TakeLog(), (Log{{L"a", PointerDown}, {L"a", PointerUp}}));
}

TEST_F(TouchTest, APointerHandlerMayDestroyTheWindow) {
  Find(L"a").AddHandler(PointerUp, [this](ui::EventArgs*) { return ::DestroyWindow(hwnd()) != 0; });
  Pointer(WM_POINTERDOWN, kInA);
  // The window is gone when the handler returns, and the message must still come back as handled.
  EXPECT_TRUE(Pointer(WM_POINTERUP, kInA));
  EXPECT_FALSE(IsWindowAlive());
}

}  // namespace
}  // namespace test
