// A scrolling box in a real window: ranges, input, animation and painting.
#include "ui/core/scrollable_box.h"

#include "support/ui/event_log.h"
#include "support/ui/ui_fixture.h"
#include "ui/core/layout/stack_layout.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using ui::Point;
using ui::Rect;

// The heights add up to 1000, so a box 300 high with no padding can scroll by 700. Most vertical
// expectations below rest on that range. In scroll coordinates red covers 0 to 400, green 400 to
// 500 and blue 500 to 1000.
constexpr char kThreeRows[] = R"(<Control name="a" height="400" bkcolor="red"/>
                                 <Control name="b" height="100" bkcolor="green"/>
                                 <Control name="c" height="500" bkcolor="blue"/>)";

// Each test opens one box through OpenBox, drives it with calls or input, and then compares the
// scroll position, the painted pixels and the event log. Animated moves need Advance before the
// final position can be read.
class ScrollableBoxTest : public UiTest {
 protected:
  // Both element names exist only for these tests. "Rows" stacks its children downwards, and every
  // other name the callback receives gives a box that lays them out sideways; the tests use
  // "Columns" for that.
  ScrollableBoxTest() {
    SetCreateControl([](std::wstring_view name) {
      return name == L"Rows" ? ui::MakeWithLayout<ui::ScrollableBox, ui::VLayout>()
                             : ui::MakeWithLayout<ui::ScrollableBox, ui::HLayout>();
    });
    // White appears in no child of kThreeRows, so white pixels in the picture are the scroll bar's
    // thumb.
    AddFile("test/white.png", MakePng({4, 4}, kWhite));
    // With the end buttons off, the thumb can travel over the whole length of the bar. That keeps
    // the drag sums simple: a 300 long bar over 1000 of content has a thumb of 300 * 300 / 1000 =
    // 90 and 210 of travel.
    AddGlobals(R"(<Class name="vscrollbar" width="10" showbutton1="false" showbutton2="false"
                         thumbnormalimage="white.png"/>
                  <Class name="hscrollbar" height="14" showbutton1="false" showbutton2="false"
                         thumbnormalimage="white.png"/>)");
  }

  // The box is 200 x 300, with free room to its right.
  ui::ScrollableBox& OpenBox(const std::string& attributes, const std::string& children = kThreeRows,
                             const std::string& element = "Rows") {
    // The window is 250 wide and the box 200, so x = 230 is a point inside the window but outside
    // the box. The mouse tests use it to leave the box.
    OpenContent(
        "<Box><" + element + R"( name="box" width="200" )" + attributes + ">" + children + "</" + element + "></Box>",
        {250, 300});
    // Watching starts after the content is open, so the log holds what the test itself causes.
    log_.Watch(Find(L"box"));
    return Find<ui::ScrollableBox>(L"box");
  }

  // Settle lets the new layout run, so the range, the bar and the positions can be checked
  // straight after the call.
  void SetHeight(std::wstring_view name, int height) {
    Find(name).SetFixedHeight(height);
    Settle();
  }

  EventLog log_;
};

TEST_F(ScrollableBoxTest, ScrollsPictureAndHitTestsWithinTheRange) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true" padding="0,10,0,10" childmargin="5")");
  // The content is 1000 plus two gaps of 5, and the padding leaves 280 of the 300 to view it in:
  // 1010 - 280 = 730. The gaps also push the second and third child to 405 and 510.
  EXPECT_EQ(box.GetScrollRange(), (ui::Size{0, 730}));
  EXPECT_EQ(box.GetChildOffsets(), (std::vector{0, 405, 510}));

  // There is nothing to scroll sideways, so the x of 50 is cut to 0. A child shows at padding +
  // offset - position: green at 10 + 405 - 350 = 65, blue at 10 + 510 - 350 = 170. Red would start
  // at -340 and blue would run on to 670, but both are clipped to the padded area, 10 to 290.
  box.SetScrollPos({50, 350});
  EXPECT_EQ(box.GetScrollPos(), (Point{0, 350}));
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{0, 10, 200, 60}));
  EXPECT_EQ(BoundsOfColor(Picture(), kBlue), (Rect{0, 170, 200, 290}));
  EXPECT_EQ(window().FindControl(Point{50, 100}), &Find(L"b"));
  Find(L"b").SetBkColor(L"black");
  EXPECT_EQ(BoundsOfColor(Picture(), kBlack), (Rect{0, 65, 200, 165}));

  // Both values are beyond the end and become 730. The second call therefore changes nothing and
  // raises no event, which leaves two events in the log: one for 350 and one for 730.
  box.SetScrollPosY(900);
  box.SetScrollPosY(731);
  EXPECT_EQ(box.GetScrollPos().y, 730);
  EXPECT_EQ(log_.Take(), "box:scroll box:scroll");
}

TEST_F(ScrollableBoxTest, BarComesAndGoesWithTheContent) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbarstyle="autohidescroll='false'" scrollbarfloat="false"
                                      scrollbarpadding="0,4,2,6" holdend="true")",
                                   R"(<Control name="a" height="1000"/>)");
  const ui::ScrollBar& bar = *box.GetVerticalScrollBar();
  EXPECT_TRUE(bar.IsVisible());
  // The bar is placed inside its own padding: the right edge is 200 - 2, the left edge 10 before
  // that, the top 4 and the bottom 300 - 6. The content gives up just the 10 of the bar's width,
  // not the padding.
  EXPECT_EQ(bar.GetPos(), (Rect{188, 4, 198, 294}));
  EXPECT_EQ(Find(L"a").GetPos().Width(), 190);

  // With a range of 700, position 699 is one short of the end, so holdend does not apply and
  // growth leaves the position alone. At 800, the exact end of the next range, the position
  // follows the content to 900.
  box.SetScrollPosY(699);
  SetHeight(L"a", 1100);
  EXPECT_EQ(box.GetScrollPos().y, 699);
  box.SetScrollPosY(800);
  SetHeight(L"a", 1200);
  EXPECT_EQ(box.GetScrollPos().y, 900);

  // Content of exactly 300 fits, so the bar goes and its 10 pixels return to the child. While
  // nothing can scroll, position 0 is both start and end; when the content grows to 500 the box
  // stays at the start in spite of holdend.
  SetHeight(L"a", 300);
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(CountPixels(Picture(), kWhite), 0);
  EXPECT_EQ(Find(L"a").GetPos().Width(), 200);
  SetHeight(L"a", 500);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(box.GetScrollPos().y, 0);
}

// The expected positions build on each other, so the order of the steps matters. Downwards a line
// is 30 and a page 300, sideways a line is the hscrollunit of 20 and a page the width of 200. The
// right arrow moves neither box, and End stops at 1000 - 300 or 1000 - 200.
TEST_F(ScrollableBoxTest, KeysAndWheelScrollEitherAxis) {
  const struct {
    int key;
    int vertical;
    int horizontal;
  } kSteps[] = {{VK_DOWN, 30, 20},  {VK_NEXT, 330, 220},  {VK_UP, 300, 200}, {VK_RIGHT, 300, 200},
                {VK_END, 700, 800}, {VK_PRIOR, 400, 600}, {VK_HOME, 0, 0}};
  for (const bool vertical : {true, false}) {
    ui::ScrollableBox& box =
        vertical ? OpenBox(R"(vscrollbar="true")")
                 : OpenBox(R"(hscrollbar="true" hscrollunit="20")", R"(<Control name="a" width="1000"/>)", "Columns");
    // One coordinate stays 0 in each run, so the sum is the position on the axis under test.
    const auto position_after_animation = [&] {
      Advance(700ms);
      return box.GetScrollPos().x + box.GetScrollPos().y;
    };
    // Keys go to the control with the focus, so the click has to come before them.
    Click({50, 50});
    for (const auto& step : kSteps) {
      PressKey(step.key);
      EXPECT_EQ(position_after_animation(), vertical ? step.vertical : step.horizontal) << step.key;
    }
    // A wheel notch moves 120 on either axis, whatever the line unit is: two notches down give
    // 240, one back gives 120. With the wheel switched off the last notch changes nothing.
    Wheel({50, 50}, -2);
    EXPECT_EQ(position_after_animation(), 240);
    Wheel({50, 50}, 1);
    EXPECT_EQ(position_after_animation(), 120);
    box.SetWheelScrollEnabled(false);
    Wheel({50, 50}, 1);
    EXPECT_EQ(position_after_animation(), 120);
  }
}

TEST_F(ScrollableBoxTest, AnimatedStepsAddUpInOneDirectionAndEndTheSuppression) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true")");
  // The suppression covers the whole animated move that follows, not just its first step: the log
  // is still empty when 60 is reached. The next move is reported again.
  box.SuppressScrollChange();
  box.LineDown();
  // The second call comes before the first has moved anything, and its 30 is added to the pending
  // target, giving 60 rather than 30.
  box.LineDown();
  Advance(32ms);
  EXPECT_THAT(box.GetScrollPos().y, testing::AllOf(testing::Gt(0), testing::Lt(60)));
  Advance(kAnimationTime);
  EXPECT_EQ(box.GetScrollPos().y, 60);
  EXPECT_EQ(log_.Take(), "");

  box.LineDown(500);
  // A step the other way drops the pending target and counts from where the box is now: 60 - 10 =
  // 50. Had the two been added, the box would end at 550.
  box.LineUp(10);
  Advance(kAnimationTime);
  EXPECT_EQ(box.GetScrollPos().y, 50);
  EXPECT_THAT(log_.Take(), testing::StartsWith("box:scroll"));

  box.LineDown(500);
  // Setting a position directly ends the running animation. If it went on, the box would leave 0
  // again while the clock advances.
  box.SetScrollPosY(-5);
  Advance(kAnimationTime);
  EXPECT_EQ(box.GetScrollPos().y, 0);
}

TEST_F(ScrollableBoxTest, EndJumpsAndThePictureSlidesAfterIt) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true")");
  box.EndDown();
  // The position is the new one at once, while the picture still starts from the old one. A
  // position read here does not tell what is on the screen; the first frame is entirely red and
  // the last entirely blue.
  EXPECT_EQ(box.GetScrollPos().y, 700);
  EXPECT_EQ(CountPixels(Picture(), kRed), 200 * 300);
  Advance(700ms);
  EXPECT_EQ(CountPixels(Picture(), kBlue), 200 * 300);
}

TEST_F(ScrollableBoxTest, PageLeavesOutPaddingAndTheHorizontalBar) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true" hscrollbar="true" padding="5,10,5,10")",
                                   R"(<Control width="900" height="900"/>)", "Columns");
  box.PageDown();
  box.PageRight();
  // A page is the visible part of the content. Across it is 200 - 5 - 5 = 190, and down it is 300
  // - 10 - 10 - 14 = 266, where 14 is the height of the horizontal bar. The vertical bar takes
  // nothing off the width.
  EXPECT_EQ(box.GetScrollPos(), (Point{190, 266}));
}

TEST_F(ScrollableBoxTest, BarShowsUnderTheMouseAndStaysForADrag) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true")");
  EXPECT_EQ(CountPixels(Picture(), kWhite), 0);
  MouseMove({50, 50});
  EXPECT_EQ(BoundsOfColor(Picture(), kWhite), (Rect{190, 0, 200, 90}));

  MouseDown({195, 10});
  // The pointer leaves the box sideways, yet the drag goes on. It moves 105 of the thumb's 210
  // pixels of travel, which is half, so the content moves half of 700.
  MouseMove({230, 10 + 105});
  Advance(64ms);
  EXPECT_EQ(box.GetScrollPos().y, 350);
  EXPECT_EQ(BoundsOfColor(Picture(), kWhite), (Rect{190, 105, 200, 195}));
  EXPECT_EQ(window().GetFocusControl(), &box);
  // Releasing outside the box hides the bar, which had stayed visible for the length of the drag.
  MouseUp({230, 115});
  EXPECT_EQ(CountPixels(Picture(), kWhite), 0);

  MouseMove({230, 50});
  MouseMove({50, 50});
  // The thumb now covers 105 to 195, so a click at 5 hits the track above it and moves one page
  // back: 350 - 300 = 50.
  Click({195, 5});
  EXPECT_EQ(box.GetScrollPos().y, 50);
  MouseMove({230, 50});
  EXPECT_EQ(CountPixels(Picture(), kWhite), 0);
}

TEST_F(ScrollableBoxTest, BarOfAScrolledInnerBoxTakesTheMouseWhereItShows) {
  ui::ScrollableBox& outer = OpenBox(R"(vscrollbar="true")", R"(<Control height="400"/>
      <Rows name="inner" width="100" height="100" vscrollbarstyle="autohidescroll='false'"><Control height="200"/></Rows>
      <Control height="400"/>)");
  // This brings the inner box from its layout place at 400 to the top of the window. The mouse
  // points below hit its bar only if the outer scroll position is taken into account.
  outer.SetScrollPosY(400);
  MouseDown({95, 10});
  // The inner thumb is 100 * 100 / 200 = 50 long with 50 of travel, so a drag of 25 scrolls half
  // of the inner range of 100.
  MouseMove({95, 35});
  Advance(64ms);
  EXPECT_EQ(Find<ui::ScrollableBox>(L"inner").GetScrollPos().y, 50);
}

TEST_F(ScrollableBoxTest, AFingerDragsTheContent) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true")");
  // The events are sent to a child, not to the box, so they also show that touches on the content
  // reach the box that scrolls it.
  const auto touch = [&](ui::EventType type, int y) { Find(L"a").SendEvent(type, 0, 0, 0, {50, y}); };
  touch(ui::EventType::TouchDown, 200);
  touch(ui::EventType::TouchMove, 100);
  touch(ui::EventType::TouchMove, 130);
  touch(ui::EventType::TouchUp, 130);
  // The finger is already up, so this move must not count. The position stays at 200 - 130 = 70.
  touch(ui::EventType::TouchMove, 0);
  EXPECT_EQ(box.GetScrollPos().y, 70);
}

TEST_F(ScrollableBoxTest, FarChildrenLetGoOfTheirPictures) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbar="true")",
                                   R"(<Control name="a" height="100" bkimage="white.png"/><Control height="2000"/>)");
  // The child ends at 100, so the view starts 729 pixels below it here and 730 pixels below it
  // after the next call, which is where the image is let go. Painting the child again loads the
  // image anew.
  box.SetScrollPosY(829);
  EXPECT_NE(Find(L"a").GetBkImage().imageInfo, nullptr);
  box.SetScrollPosY(830);
  EXPECT_EQ(Find(L"a").GetBkImage().imageInfo, nullptr);
  box.HomeUp();
  EXPECT_EQ(Pixel(50, 50), kWhite);
}

TEST_F(ScrollableBoxTest, AScrollHandlerMayDestroyTheBoxWhileItsBarIsHeld) {
  ui::ScrollableBox& box = OpenBox(R"(vscrollbarstyle="autohidescroll='false'")");
  // Detach hands the box back as an owning pointer that nobody keeps, so the box is destroyed
  // before the handler returns, in the middle of its own event. The reference must not be used
  // after that.
  box.AddHandler(ui::EventType::ScrollChange, [&](ui::EventArgs*) { return box.GetParent()->Detach(&box) != nullptr; });
  // This presses the track below the thumb, which starts a scroll while the button is held. The
  // clock and the release then meet a bar that is gone.
  MouseDown({195, 250});
  Advance(kAnimationTime);
  MouseUp({195, 250});
  EXPECT_EQ(window().FindControl(L"box"), nullptr);
}

}  // namespace
}  // namespace test
