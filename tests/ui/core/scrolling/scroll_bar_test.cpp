// A scroll bar on its own: its geometry, and what the mouse does to it.
#include "ui/core/scroll_bar.h"

#include <cstdint>

#include "support/ui/ui_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using ui::Rect;

// Lays out scroll bars of given sizes without a window and compares the thumb and button
// rectangles. The fixture below puts a bar of height 200 into a window, where the tests hold
// arrows, page along the track, drag the thumb and look at the painted parts. Time moves only when
// a test advances it, so repeats while a button is held can be counted.
TEST(ScrollBarGeometry, ThumbFollowsRangeAndPosition) {
  // The thumb is track * length / (length + range) long, here with a range of 100: 200 * 200 / 300
  // = 133, and with two buttons of 16 it is 168 * 200 / 300 = 112. It is never shorter than 30
  // unless the track is. Values outside the range are clamped, a negative range counts as none,
  // and the largest 64-bit range must not overflow.
  const struct {
    const wchar_t* attributes;
    ui::Size size;
    Rect thumb;
  } kCases[] = {
      {L"showbutton1='false' showbutton2='false' value='50'", {16, 200}, {0, 33, 16, 166}},
      {L"showbutton1='false' showbutton2='false' range='10000'", {16, 200}, {0, 0, 16, 30}},
      {L"value='999'", {16, 200}, {0, 72, 16, 184}},
      {L"hor='true' value='-5'", {200, 16}, {16, 0, 128, 16}},
      {L"range='-3'", {16, 200}, {0, 16, 16, 184}},
      {L"value='50'", {16, 52}, {0, 16, 16, 36}},  // The track is shorter than the shortest thumb.
      {L"value='50'", {16, 48}, {}},
      {L"range='9223372036854775807' value='9223372036854775807'", {16, 200}, {0, 154, 16, 184}},
  };
  for (const auto& [attributes, size, thumb] : kCases) {
    ui::ScrollBar bar;
    bar.ApplyAttributeList(attributes);
    bar.SetPos(Rect::FromSize(size));
    EXPECT_EQ(bar.GetThumbRect(), thumb) << attributes;
  }

  // Two buttons of 16 don't fit into 20 pixels, so they share the length evenly.
  ui::ScrollBar stub;
  stub.SetPos({0, 0, 16, 20});
  EXPECT_EQ(stub.GetButton1Rect(), (Rect{0, 0, 16, 10}));
  EXPECT_EQ(stub.GetButton2Rect(), (Rect{0, 10, 16, 20}));
}

class ScrollBarTest : public UiTest {
 protected:
  ui::ScrollBar& OpenBar(const std::string& attributes) {
    OpenContent(R"(<Box><ScrollBar name="bar" height="200" )" + attributes + "/></Box>", {100, 200});
    return Find<ui::ScrollBar>(L"bar");
  }
};

TEST_F(ScrollBarTest, ArrowStepsOnceAndRepeatsWhileHeld) {
  ui::ScrollBar& bar = OpenBar(R"(range="1000" linesize="10")");
  const auto tick = [this](int count) {
    while (count-- > 0) Advance(50ms);
  };
  MouseDown({8, 195});
  // The press itself makes one step of 10. For the next 250 ms nothing repeats, then a step
  // follows every 50 ms: three more ticks give 40.
  tick(5);
  EXPECT_EQ(bar.GetScrollPos(), 10);
  tick(3);
  EXPECT_EQ(bar.GetScrollPos(), 40);
  MouseUp({8, 195});
  tick(8);
  EXPECT_EQ(bar.GetScrollPos(), 40);

  MouseDown({8, 5});
  // Losing the focus has to stop the repeat like a release does; only the step of the press itself
  // remains, 40 - 10 = 30.
  Send(WM_KILLFOCUS);
  tick(8);
  EXPECT_EQ(bar.GetScrollPos(), 30);

  bar.SetEnabled(false);
  Click({8, 5});
  Wheel({8, 100}, 1);
  EXPECT_EQ(bar.GetScrollPos(), 30);
}

TEST_F(ScrollBarTest, HoldingTheTrackPagesUntilTheThumbIsUnderTheCursor) {
  ui::ScrollBar& bar = OpenBar(R"(range="2000")");
  const ui::Point point{8, 110};
  ::SetCursorPos(ToScreen(point).x, ToScreen(point).y);
  MouseDown(point);
  // A page is the length of the bar, 200.
  EXPECT_EQ(bar.GetScrollPos(), 200);
  Advance(1500ms);
  // The thumb is 30 long and has 138 pixels to travel. At 800 it covers 71 to 101 and misses the
  // cursor at 110; at 1000 it covers 85 to 115, and paging stops there.
  EXPECT_EQ(bar.GetScrollPos(), 1000);
  EXPECT_TRUE(bar.GetThumbRect().Contains(point));
}

TEST_F(ScrollBarTest, DraggingKeeps64BitsAndStopsAtTheEnds) {
  constexpr int64_t kRange = 40'000'000'000;
  ui::ScrollBar& bar = OpenBar(R"(range="40000000000")");
  MouseDown({8, 20});
  // 69 of 138 pixels is half the range. The other two points lie beside the bar and beyond its
  // ends: the drag goes on and the position stops at the limits.
  const struct {
    ui::Point to;
    int64_t position;
  } kMoves[] = {{{8, 20 + 69}, kRange / 2}, {{90, 900}, kRange}, {{90, -900}, 0}};
  for (const auto& [to, position] : kMoves) {
    MouseMove(to);
    // The position is read only after some time has passed, not straight after the move.
    Advance(64ms);
    EXPECT_EQ(bar.GetScrollPos(), position);
  }
  MouseUp({90, -900});
  EXPECT_FALSE(bar.IsThumbDragged());
  EXPECT_TRUE(bar.IsVisible());
}

TEST_F(ScrollBarTest, PaintsEachPartInItsState) {
  AddFile("test/red.png", MakePng({4, 4}, kRed));
  AddFile("test/green.png", MakePng({4, 4}, kGreen));
  AddFile("test/blue.png", MakePng({4, 4}, kBlue));
  AddFile("test/white.png", MakePng({4, 4}, kWhite));
  OpenBar(R"(bknormalimage="white.png" thumbnormalimage="red.png" railnormalimage="blue.png"
             button1normalimage="missing.png" button2hotimage="green.png")");
  // The missing picture of the first button must not keep the other parts from being painted. The
  // rail mark is 16 high and centred on the thumb: (16 + 128) / 2 = 72, so 64 to 80.
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{0, 16, 16, 128}));
  EXPECT_EQ(BoundsOfColor(Picture(), kBlue), (Rect{0, 64, 16, 80}));
  EXPECT_EQ(Pixel(8, 190), kWhite);

  // No pushed picture is set for this button, so the hot one shows while it is held. The press
  // also scrolls one step, which moves the thumb down from 16 to 20.
  MouseDown({8, 190});
  EXPECT_EQ(BoundsOfColor(Picture(), kGreen), (Rect{0, 184, 16, 200}));
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{0, 20, 16, 132}));
}

}  // namespace
}  // namespace test
