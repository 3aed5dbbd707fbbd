// The slider under the mouse: values, events and the painted thumb.
#include "ui/controls/slider.h"

#include <climits>
#include <cmath>
#include <vector>

#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"
#include "ui/core/global_manager.h"
#include "ui/core/scrollable_box.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::Rect;

// Plays mouse and wheel input on a slider and checks its value, the values it announces and its
// painted parts. OpenSlider builds the markup and hands over to Listen, which records the slider's
// value at each change event in announced_; a test with its own markup calls Listen itself.
// Comparing the whole record shows missing and surplus events alike. The slider is 110 long with a
// thumb of 10, so the thumb's centre travels from 5 to 105 and a horizontal position x stands for
// the value x - 5.
class SliderTest : public UiTest {
 protected:
  SliderTest() { ui::RegisterControls(); }

  // With the default thumb and range, one pixel is one unit.
  ui::Slider& OpenSlider(const std::string& attributes = {}) {
    // The window is larger than the slider, so the mouse can leave the control and still be inside
    // the window.
    OpenContent(R"(<Box><Slider name="slider" width="110" height="20" )" + attributes + "/></Box>", {200, 200});
    return Listen();
  }

  ui::Slider& Listen() {
    auto& slider = Find<ui::Slider>(L"slider");
    slider.AddHandler(ui::EventType::ValueChange, [this, &slider](ui::EventArgs*) {
      announced_.push_back(slider.GetValue());
      return true;
    });
    return slider;
  }

  std::vector<double> announced_;
};

TEST_F(SliderTest, AClickMovesTheValueAtTheRelease) {
  const ui::Slider& slider = OpenSlider();
  MouseDown({40, 10});
  // The press was beside the thumb, so moving drags nothing. The release at 60 decides: 60 - 5 =
  // 55.
  MouseMove({60, 10});
  EXPECT_EQ(slider.GetValue(), 0);
  MouseUp({60, 10});
  // 104 gives 99 and 105 the maximum; 3 would give -2 and is clamped to 0.
  for (const int x : {104, 105, 3}) Click({x, 10});
  EXPECT_THAT(announced_, ElementsAre(55, 99, 100, 0));
}

TEST_F(SliderTest, ADragFollowsTheMouseAndAnnouncesOnlyItsEnd) {
  const ui::Slider& slider = OpenSlider();
  MouseDown({5, 10});
  // The pointer is far below the slider here; a drag goes on outside the control and only x
  // counts.
  MouseMove({35, 90});
  EXPECT_EQ(slider.GetThumbRect(), (Rect{30, 5, 40, 15}));
  EXPECT_THAT(announced_, IsEmpty());
  MouseUp({190, 90});
  // A move after the release must change nothing, or the value would drop to 45.
  MouseMove({50, 10});
  EXPECT_EQ(slider.GetValue(), 100);
  EXPECT_THAT(announced_, ElementsAre(100));
}

TEST_F(SliderTest, AVerticalSliderHasItsMaximumAtTheTop) {
  ui::Slider& slider = OpenSlider();
  // The value comes last, once -50 lies within the range. It puts the thumb's centre at y = 105,
  // where the first drag takes hold.
  slider.ApplyAttributeList(L"hor='false' width='20' height='110' min='-50' max='50' value='-50'");
  Settle();
  Drag({10, 105}, {10, 0});
  Drag({10, 5}, {10, 150});
  // The centre goes to y = 30, which is 25 below the top position, so the value is 50 - 25 = 25.
  // The filled part runs from that centre down to the bottom.
  Click({10, 30});
  EXPECT_THAT(announced_, ElementsAre(50, -50, 25));
  EXPECT_EQ(slider.GetThumbRect(), (Rect{5, 25, 15, 35}));
  EXPECT_EQ(slider.GetProgressPos(), (Rect{0, 30, 20, 110}));
}

TEST_F(SliderTest, FollowsTheMouseInsideAScrolledBox) {
  OpenContent(R"(<VListBox name="list" vscrollbar="true"><Control height="300"/>
      <Slider name="slider" hor="false" width="20" height="110"/></VListBox>)",
              {200, 110});
  const ui::Slider& slider = Listen();
  // The slider starts at 300 in the content and now fills the view. Mouse points are in window
  // coordinates, so the scroll offset has to be added: 40 pixels up must give 40.
  Find<ui::ScrollableBox>(L"list").SetScrollPosY(300);
  MouseDown({10, 105});
  MouseMove({10, 65});
  EXPECT_EQ(slider.GetValue(), 40);
}

TEST_F(SliderTest, TheWheelStepsWithinTheRange) {
  OpenSlider(R"(step="60" value="50")");
  for (const int notches : {1, 1, -1, -1}) Wheel({50, 10}, notches);
  // 50 + 60 is clamped to 100. The second notch up changes nothing and is announced all the same.
  EXPECT_THAT(announced_, ElementsAre(100, 100, 40, 0));
}

TEST_F(SliderTest, ADisabledSliderIgnoresInputEvenInTheMiddleOfADrag) {
  ui::Slider& slider = OpenSlider();
  MouseDown({5, 10});
  // Disabling comes between press and release, so the drag already begun must end without a value
  // or an event.
  slider.SetEnabled(false);
  MouseMove({50, 10});
  MouseUp({50, 10});
  Drag({5, 10}, {80, 10});
  Wheel({50, 10}, 1);
  EXPECT_EQ(slider.GetValue(), 0);
  EXPECT_THAT(announced_, IsEmpty());
}

TEST_F(SliderTest, CopesWithExtremeRangesAndValues) {
  ui::Slider& slider = OpenSlider();
  // A click at 55 asks for the middle. For the full int range that is INT_MIN + (2^32 - 1) / 2 =
  // -0.5, which needs arithmetic wider than int. NAN becomes the minimum, and a reversed range
  // acts like an empty one at its minimum.
  const struct {
    int min, max;
    double value;
    int thumbLeft;
    double clickedAtMiddle;
  } kCases[] = {{INT_MIN, INT_MAX, 0, 50, -0.5},
                {0, 100, NAN, 0, 50},
                {0, 100, 1e300, 100, 50},
                {INT_MAX, INT_MAX, 5, 0, INT_MAX},
                {INT_MAX, INT_MIN, 5, 0, INT_MAX}};
  for (const auto& [min, max, value, thumb_left, clicked] : kCases) {
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetValue(value);
    EXPECT_EQ(slider.GetThumbRect().left, thumb_left) << min << " to " << max;
    Click({55, 10});
    // The record grows over all cases, so only its last entry belongs to this click.
    EXPECT_EQ(announced_.back(), clicked) << min << " to " << max;
  }
}

TEST_F(SliderTest, PaintsThePaddedBarAndTheThumbOfItsState) {
  AddFile("test/normal.png", MakePng({4, 4}, kRed));
  AddFile("test/hot.png", MakePng({4, 4}, kWhite));
  AddFile("test/pushed.png", MakePng({4, 4}, kGreen));
  ui::Slider& slider = OpenSlider(R"(value="50" progresscolor="blue" progressbarpadding="0,8,0,8" thumbsize="10,16"
      thumbnormalimage="normal.png" thumbhotimage="hot.png" thumbpushedimage="pushed.png")");
  constexpr Rect kThumb{50, 2, 60, 18};
  EXPECT_EQ(slider.GetProgressPos().right, 55);
  // The bar reaches to the thumb's centre at 55, but the thumb is painted over it from 50 on. The
  // padding of 8 above and below leaves 4 of the 20 pixels.
  EXPECT_EQ(BoundsOfColor(Picture(), kBlue), (Rect{0, 8, 50, 12}));
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), kThumb);
  MouseMove({55, 10});
  EXPECT_EQ(BoundsOfColor(Picture(), kWhite), kThumb);
  MouseDown({55, 10});
  EXPECT_EQ(BoundsOfColor(Picture(), kGreen), kThumb);
  MouseUp({55, 10});

  slider.SetEnabled(false);
  // No disabled picture is set, so the normal one stands in. Its file is replaced before the
  // reload; black pixels prove that the new file was read.
  AddFile("test/normal.png", MakePng({4, 4}, kBlack));
  ui::GlobalManager::ReloadSkin();
  EXPECT_EQ(BoundsOfColor(Picture(), kBlack), kThumb);
}

}  // namespace
}  // namespace test
