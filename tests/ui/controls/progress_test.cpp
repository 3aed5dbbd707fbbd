// What bars and rings paint for a value.
#include <climits>
#include <cmath>

#include "support/temp_dir.h"
#include "ui/controls/circle_progress.h"
#include "watched_controls.h"

namespace test {
namespace {

using ui::Rect;
using ProgressTest = WatchedControlsTest;

// Sets values on bars and rings and reads the result back from the painted pixels. The tests build
// their markup, change attributes on the live control and repaint through Picture or Pixel, so one
// test walks through several states. Pure colours mark the filled part, which makes its bounds
// exact for bars; the ring is probed at chosen points instead.
TEST_F(ProgressTest, FillsItsShareOfAnyRange) {
  OpenContent(R"(<Box><Progress name="p" width="200" height="100" progresscolor=" red"/></Box>)");
  auto& progress = Find<ui::Progress>(L"p");
  // 50.9 % of 200 pixels is 101.8, cut to 101, while the value keeps its fraction. An empty or
  // reversed range holds the value at the minimum and paints nothing. The widest range spans more
  // than an int can hold. The vertical bar fills from the bottom: a quarter of 100 pixels is 75 to
  // 100.
  const struct {
    const wchar_t* attributes;
    double value;
    Rect filled;
    double kept;
  } kCases[] = {
      {L"min='0' max='100'", 50.9, {0, 0, 101, 100}, 50.9},
      {L"", 150, {0, 0, 200, 100}, 100},
      {L"", -5, {}, 0},
      {L"", NAN, {}, 0},
      {L"min='10' max='10'", 50, {}, 10},
      {L"min='2147483647' max='0'", 5, {}, INT_MAX},
      {L"min='-2147483647' max='2147483647'", 0, {0, 0, 100, 100}, 0},
      {L"min='100' max='200' hor='false'", 125, {0, 75, 200, 100}, 125},
  };
  // The same bar serves the whole table, so an empty attribute string keeps the range of the row
  // before. The range goes first because the value is clamped to it.
  for (const auto& [attributes, value, filled, kept] : kCases) {
    progress.ApplyAttributeList(attributes);
    progress.SetValue(value);
    EXPECT_EQ(BoundsOfColor(Picture(), kRed), filled) << attributes << value;
    EXPECT_EQ(progress.GetValue(), kept);
  }
}

TEST_F(ProgressTest, StretchesOrCutsItsPicture) {
  AddFile("test/bar.png", MakePng({200, 12}, [](int x, int) { return x < 100 ? kRed : kBlue; }));
  OpenContent(R"(<Box><Progress name="p" width="200" value="50" progressimage="bar.png"/></Box>)");
  EXPECT_EQ(PaintedBounds(Picture()), (Rect{0, 0, 100, 12}));
  // Stretched, the 200 pixel picture is squeezed into 100, so x = 75 shows source column 150,
  // which is blue. Cut, only the first 100 columns appear, and those are red.
  EXPECT_EQ(Pixel(75, 5), kBlue);
  Find(L"p").SetAttribute(L"isstretchfore", L"false");
  EXPECT_EQ(CountPixels(Picture(), kRed), 100 * 12);
}

constexpr char kRing[] = R"(<Box><CircleProgress name="p" width="200" height="100" circlewidth="10" value="25"
                                                 bgcolor="white" fgcolor="red"/></Box>)";

TEST_F(ProgressTest, TheRingGrowsFromTheTopInEitherDirection) {
  // The upper points lie 31 pixels across and 31 up from the centre (100, 50), about 44 away and
  // so in the middle of the ring. A quarter arc from the top covers exactly one of them, depending
  // on the direction.
  constexpr ui::Point kUpperRight{131, 19}, kUpperLeft{69, 19}, kBottom{100, 94};
  OpenContent(kRing);
  ui::Control& ring = Find(L"p");
  EXPECT_EQ(Pixel(kUpperRight), kRed);
  EXPECT_EQ(Pixel(kUpperLeft), kWhite);
  EXPECT_EQ(Pixel(100, 50), kTransparent);

  ring.ApplyAttributeList(L"clockwise='false' value='25'");
  EXPECT_EQ(Pixel(kUpperRight), kWhite);
  EXPECT_EQ(Pixel(kUpperLeft), kRed);

  ring.ApplyAttributeList(L"gradientcolor='blue' value='100'");
  // With the full circle drawn the gradient runs from red at the top to blue at the bottom; the
  // tolerance allows for the blend.
  EXPECT_THAT(Pixel(100, 6), IsNearColor(kRed, 40));
  EXPECT_THAT(Pixel(kBottom), IsNearColor(kBlue, 40));

  ring.SetAttribute(L"circular", L"false");
  EXPECT_EQ(PaintedBounds(Picture()), Rect{});
}

TEST_F(ProgressTest, TheIndicatorRidesOnTheEndOfTheArcAndSurvivesAReload) {
  const TempDir folder;
  WriteFile(folder.Path("arrow.png"), MakePng({20, 20}, [](int, int y) { return y < 10 ? kGreen : kBlue; }));
  OpenContent(kRing);
  auto& ring = Find<ui::CircleProgress>(L"p");
  ring.SetIndicator(folder.WidePath("arrow.png"));
  // At three o'clock its tip points down.
  EXPECT_EQ(Pixel(139, 55), kGreen);
  EXPECT_EQ(Pixel(139, 45), kBlue);

  // Drops the loaded picture, so the next paint has to read the file again; the folder must still
  // exist. The arc now ends at nine o'clock, mirrored from x = 139 to 61.
  ring.ClearImages();
  ring.ApplyAttributeList(L"clockwise='false' value='25'");
  EXPECT_EQ(Pixel(61, 55), kGreen);

  ring.SetIndicator(L"missing.png");
  // A file that can't be found leaves no indicator, not the previous one.
  EXPECT_EQ(CountPixels(Picture(), kGreen), 0);
}

}  // namespace
}  // namespace test
