// What a control paints: colours, borders, opacity, pictures and their animation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control_helpers.h"
#include "support/ui/display.h"
#include "support/ui/pictures.h"
#include "support/ui/pixels.h"
#include "ui/core/global_manager.h"
#include "ui/core/timer_manager.h"
#include "ui/render/image_cache.h"
#include "ui/render/render_factory.h"

namespace ui {
namespace {

using namespace std::chrono_literals;
using namespace test;

// Controls are painted at kPlace, in the middle of a larger canvas, and the tests then read single
// pixels or the bounds of a colour. The 10 free pixels on each side reveal paint that leaves the
// control, and (20, 20) is its centre.
constexpr Rect kCanvas{0, 0, 40, 40};
constexpr Rect kPlace{10, 10, 30, 30};

// A picture with frames but no delays: a TIFF of two pages, each one grey pixel, white and then black.
std::string MakeTwoPageTiff() {
  // Names without a value continue from the one before: kHeight is 257, kBits 258 and kBytes 279.
  enum : uint16_t { kWidth = 256, kHeight, kBits, kPhotometric = 262, kOffset = 273, kRows = 278, kBytes };
  // Offsets and sizes count bytes. The header takes 8 bytes and the two pixels 2 more, so the
  // first page starts at 10. A page is a 2-byte tag count, seven tags of 12 bytes and a 4-byte
  // link: 90 bytes, which puts the second page at 100.
  constexpr uint16_t kShort = 3, kTags = 7, kPixels = 8, kFirstPage = 10, kPageSize = 2 + kTags * 12 + 4;
  // On a little-endian machine the last word is stored as FF 00: the white pixel at byte 8, the
  // black one at byte 9. Each page points to its own through kPixels + page.
  std::vector<uint16_t> words = {0x4949, 42, kFirstPage, 0, 0x00FF};
  for (const int page : {0, 1}) {
    const std::pair<uint16_t, uint16_t> tags[kTags] = {
        {kWidth, 1}, {kHeight, 1}, {kBits, 8}, {kPhotometric, 1}, {kOffset, kPixels + page}, {kRows, 1}, {kBytes, 1}};
    words.push_back(kTags);
    // Six words make one 12-byte tag: number, type, a 32-bit count of 1, and the value with its
    // upper half zero. TIFF wants the tags in ascending order, which the table above keeps.
    for (const auto& [tag, value] : tags) words.insert(words.end(), {tag, kShort, 1, 0, value, 0});
    // The link to the next page: 100 after the first, 0 to end the chain after the second.
    words.insert(words.end(), {static_cast<uint16_t>(page == 0 ? kFirstPage + kPageSize : 0), 0});
  }
  // The length is passed explicitly, because the data is full of zero bytes that would otherwise
  // end the string.
  return {reinterpret_cast<const char*>(words.data()), words.size() * sizeof(uint16_t)};
}

class PaintCounter : public Box {
 public:
  // Draws nothing, so the count can be read without changing the picture that the test looks at.
  void PaintText(IRenderContext& /*context*/) override { ++paints; }

  int paints = 0;
};

class ControlPaintTest : public TreeTest {
 protected:
  ControlPaintTest() { canvas_->Resize(kCanvas.Width(), kCanvas.Height(), /*flip_bitmap=*/true); }

  // As a window does: on a cleared canvas that is clipped to the dirty rectangle.
  const IRenderContext& Paint(Control& control, const Rect& dirty = kCanvas) {
    // The position comes first, since it also lays out the children that are about to be painted.
    // The returned canvas is the member itself, so a test can go on reading *canvas_ until the
    // next Paint clears it.
    control.SetPos(kPlace);
    canvas_->Clear();
    const AutoClip clip(*canvas_, dirty);
    control.PaintWithAlpha(*canvas_, dirty);
    return *canvas_;
  }

  Color PaintCentre(Control& control) { return PixelAt(Paint(control), 20, 20); }

  // Member initialisers run before the constructor body, so the canvas already exists when the
  // constructor resizes it.
  const std::unique_ptr<IRenderContext> canvas_ = GlobalManager::GetRenderFactory()->CreateRenderContext();
};

// From bottom to top: background colour, background picture, state colour, state picture,
// foreground state picture. Colours are looked up by name, so an unknown name and a '#' value both
// leave the control transparent.
TEST_F(ControlPaintTest, LayersOfTheLookCoverEachOtherInOrder) {
  AddFile("green.png", MakePng({4, 4}, kGreen));
  AddFile("white.png", MakePng({4, 4}, kWhite));
  const struct {
    const wchar_t* attributes;
    Color expected;
  } kCases[] = {
      {L"bkcolor='unknown'", kTransparent},
      {L"bkcolor='#FFFF0000'", kTransparent},
      {L"bkcolor='red'", kRed},
      {L"bkimage='green.png' bkcolor='red'", kGreen},
      {L"normalcolor='blue' bkimage='green.png'", kBlue},
      {L"normalimage='white.png' normalcolor='blue'", kWhite},
      {L"forenormalimage='green.png' normalimage='white.png'", kGreen},
      {L"normalcolor='red' hotcolor='green' state='hot'", kGreen},
      {L"normalcolor='red' pushedcolor='blue' state='pushed'", kBlue},
      {L"normalcolor='red' disabledcolor='green' enabled='false'", kGreen},
      {L"normalimage='white.png' pushedimage='green.png' state='pushed'", kGreen},
      {L"disabledimage='white.png' foredisabledimage='green.png' enabled='false'", kGreen},
  };
  for (const auto& [attributes, expected] : kCases) {
    EXPECT_EQ(PaintCentre(*MakeControl(attributes)), expected) << attributes;
  }
}

TEST_F(ControlPaintTest, BordersLieJustInsideTheControl) {
  for (const int width : {1, 3}) {
    const auto control = MakeControl(L"bkcolor='blue' bordercolor='red' bordersize='" + std::to_wstring(width) + L"'");
    // With a width of 3 the blue must span 13 to 27 and the red 10 to 30, so the border takes its
    // room from the inside.
    EXPECT_EQ(BoundsOfColor(Paint(*control), kBlue), kPlace.Deflated({width, width, width, width}));
    EXPECT_EQ(BoundsOfColor(*canvas_, kRed), kPlace);
  }
  const Rect sides{1, 2, 3, 4};
  // The later bordersize wins over the 7. Its four numbers are left, top, right and bottom, which
  // leaves blue in {11, 12, 27, 26}.
  const auto control = MakeControl(L"bkcolor='blue' bordercolor='red' bordersize='7' bordersize='1,2,3,4'");
  EXPECT_EQ(BoundsOfColor(Paint(*control), kBlue), kPlace.Deflated(sides));

  // Wider than the control itself, the pen covers all of it.
  for (const std::wstring round : {L"", L"borderround='8,8'"}) {
    const auto wide = MakeControl(L"bkcolor='blue' bordercolor='red' bordersize='4999' " + round);
    EXPECT_TRUE(BoundsOfColor(Paint(*wide), kBlue).IsEmpty()) << round;
    EXPECT_EQ(BoundsOfColor(*canvas_, kRed), kPlace) << round;
  }
}

TEST_F(ControlPaintTest, ChildrenAreClippedAndShiftedWithTheirBox) {
  for (const std::wstring opacity : {L"alpha='255'", L"alpha='200'"}) {
    SCOPED_TRACE(opacity);
    const auto box = MakeControl<Box>(opacity);
    AddChild(*box, L"bkcolor='red' width='100' height='100'");
    EXPECT_EQ(PaintedBounds(Paint(*box)), kPlace);

    box->SetAttribute(L"borderround", L"12,12");
    // Rounding cuts the child off at the corner (10, 10), but not at (20, 10) in the middle of the
    // top edge.
    EXPECT_EQ(PixelAt(Paint(*box), 10, 10), kTransparent);
    EXPECT_NE(PixelAt(*canvas_, 20, 10), kTransparent);

    box->ApplyAttributeList(L"borderround='0,0' renderoffset='-5,-8'");
    // A negative offset moves the children right and down: 10 + 5 = 15 and 10 + 8 = 18. They stay
    // clipped at the box's far edge, 30.
    EXPECT_EQ(PaintedBounds(Paint(*box)), (Rect{15, 18, 30, 30}));
    EXPECT_EQ(PaintedBounds(Paint(*box, {20, 20, 24, 24})), (Rect{20, 20, 24, 24}));
    // The shift must be undone after painting, or whatever is painted next on this canvas would be
    // displaced.
    EXPECT_EQ(canvas_->GetWindowOrg(), Point{});
  }
}

TEST_F(ControlPaintTest, ChildrenFadeWithTheirParentAsOnePicture) {
  const auto box = MakeControl<Box>(L"bkcolor='blue' alpha='128' cache='true'");
  Control* child = AddChild(*box, L"bkcolor='red' margin='5,5,5,5'");
  // Box and child are merged first and faded afterwards, so at the centre the opaque red hides the
  // blue completely. Fading each alone would let blue shine through. The expected colours are
  // premultiplied: half of FF is 80.
  EXPECT_THAT(PaintCentre(*box), IsNearColor(0x80800000));
  EXPECT_THAT(PixelAt(*canvas_, 11, 11), IsNearColor(0x80000080));
  child->SetBkColor(L"green");
  EXPECT_THAT(PaintCentre(*box), IsNearColor(0x80008000));
  box->SetAlpha(0);
  EXPECT_TRUE(PaintedBounds(Paint(*box)).IsEmpty());
}

TEST_F(ControlPaintTest, CachedLayerIsRepaintedOnlyAfterAChange) {
  const auto box = MakeControl<PaintCounter>(L"bkcolor='blue' cache='true'");
  Control* child = AddChild(*box, L"bkcolor='red' margin='5,5,5,5'");
  // Just a 2 x 2 corner is dirty here. The next paint still finds blue up to the edges, and the
  // count of 1 shows that the box did not paint itself a second time for the child's new colour.
  Paint(*box, {10, 10, 12, 12});
  child->SetBkColor(L"green");
  EXPECT_EQ(PaintCentre(*box), kGreen);
  EXPECT_EQ(BoundsOfColor(*canvas_, kBlue), kPlace);
  EXPECT_EQ(box->paints, 1);

  // A change made while the box is hidden must also reach the cached layer.
  box->ApplyAttributeList(L"visible='false' bkcolor='red' visible='true'");
  EXPECT_EQ(BoundsOfColor(Paint(*box), kRed), kPlace);
}

TEST_F(ControlPaintTest, AutoSizeComesFromThePicture) {
  AddFile("small.png", MakePng({8, 6}, kRed));
  // 144 dpi scales by 1.5, so 8 x 6 becomes 12 x 9. The source '1,1,5,3' gives left, top, right
  // and bottom: a part of 4 x 2, scaled to 6 x 3.
  const test::ScopedDpi scale(144);
  const auto estimate = [](std::wstring look) {
    return MakeControl(L"width='auto' height='auto' " + look)->EstimateSize({});
  };
  EXPECT_EQ(estimate(L"bkimage='small.png'"), (Size{12, 9}));
  EXPECT_EQ(estimate(L"hotimage='small.png' height='stretch'"), (Size{12, kStretch}));
  EXPECT_EQ(estimate(L"bkimage=\"file='small.png' source='1,1,5,3'\""), (Size{6, 3}));
  EXPECT_EQ(estimate(L"bkimage='missing.png'"), Size{});
}

TEST_F(ControlPaintTest, PicturesComeFromTheSkinFolderInTheUserLanguage) {
  AddFile("dialog/logo.png", MakePng({4, 4}, kRed));
  AddFile("dialog/logo_zh_CN.png", MakePng({4, 4}, kGreen));
  AddFile("plain.png", MakePng({4, 4}, kBlue));
  Box& root = OpenRoot();
  window().SetResourcePath(L"dialog");
  EXPECT_EQ(PaintCentre(*AddChild(root, L"bkimage='logo.png'")), kRed);
  EXPECT_EQ(PaintCentre(*AddChild(root, L"bkimage='logo.png' bkimageadaptlanguage='true'")), kGreen);
  // There is no translated plain.png, so the lookup falls back to the ordinary name.
  EXPECT_EQ(PaintCentre(*AddChild(root, L"bkimage='../plain.png' bkimageadaptlanguage='true'")), kBlue);
}

// A failed load is remembered, so a file that turns up later goes unnoticed until the picture is
// set again, even under the same name.
TEST_F(ControlPaintTest, AMissingPictureIsTriedOnce) {
  const auto control = MakeControl(L"bkimage='late.png'");
  EXPECT_EQ(PaintCentre(*control), kTransparent);
  AddFile("late.png", MakePng({4, 4}, kRed));
  EXPECT_EQ(PaintCentre(*control), kTransparent);
  control->SetBkImage(L"late.png");
  EXPECT_EQ(PaintCentre(*control), kRed);
}

TEST_F(ControlPaintTest, ABoxReleasesAndRetakesItsChildrenPictures) {
  AddFile("a.png", MakePng({4, 4}, kRed));
  AddFile("b.png", MakePng({4, 4}, kGreen));
  Box box;
  Control* child = AddChild(box, L"bkimage='a.png' normalimage='b.png'");
  box.LoadImages();
  EXPECT_EQ(child->GetBkImage().imageInfo, nullptr) << "only the cache is asked";

  Paint(box);
  // This reference keeps the picture alive while the box lets go of it, so that LoadImages can be
  // seen to fetch the very same object.
  std::shared_ptr<ImageInfo> held_elsewhere = child->GetBkImage().imageInfo;
  box.UnloadImages();
  EXPECT_EQ(child->GetBkImage().imageInfo, nullptr);
  box.LoadImages();
  EXPECT_EQ(child->GetBkImage().imageInfo, held_elsewhere);

  held_elsewhere.reset();
  EXPECT_EQ(GlobalManager::GetImageCache().GetCount(), 2u);
  // ClearImages also empties the cache, which until then counts a.png and b.png.
  box.ClearImages();
  EXPECT_EQ(GlobalManager::GetImageCache().GetCount(), 0u);
}

class AnimatedBackgroundTest : public ControlPaintTest {
 protected:
  std::unique_ptr<Control> MakeAnimated(int play_count) {
    // GIF delays are hundredths of a second. The red frame's 20 ms are played as 100 and the green
    // one's 40 as 50, while the blue one's 70 stay: these are the times that PlayOneCycle expects.
    AddFile("spin.gif", MakeGif({4, 4}, {{kRed, 2}, {kGreen, 4}, {kBlue, 7}}));
    return MakeControl(L"bkimage=\"file='spin.gif' playcount='" + std::to_wstring(play_count) + L"'\"");
  }

  // The control has to stand at the start of the red frame. Each frame is checked at its beginning
  // and 1 ms before its end; the last step then moves on to the next frame or ends the animation.
  void PlayOneCycle(Control& control) {
    for (const auto& [color, time] : {std::pair(kRed, 100ms), {kGreen, 50ms}, {kBlue, 70ms}}) {
      EXPECT_EQ(PaintCentre(control), color);
      Advance(time - 1ms);
      EXPECT_EQ(PaintCentre(control), color);
      Advance(1ms);
    }
  }

  // Counts the timers of the whole program, so a false also rules out one left behind by a
  // destroyed control.
  static bool IsTimerRunning() { return TimerManager::GetInstance().GetTimerCount() > 0; }
};

TEST_F(AnimatedBackgroundTest, PlaysItsCountAndRestsOnTheLastFrame) {
  const auto control = MakeAnimated(2);
  int finished = 0;
  control->AddGifHandler([&](EventArgs* event) {
    finished += event->sender == control.get();
    return true;
  });
  PlayOneCycle(*control);
  EXPECT_EQ(finished, 0);
  PlayOneCycle(*control);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(PaintCentre(*control), kBlue);
  EXPECT_FALSE(IsTimerRunning());

  // A play count of 0 shows the first frame, unlike a finished animation, which rests on its last.
  EXPECT_EQ(PaintCentre(*MakeAnimated(0)), kRed);
}

TEST_F(AnimatedBackgroundTest, WithoutDelaysItShowsTheFirstFrame) {
  AddFile("pages.tif", MakeTwoPageTiff());
  const auto control = MakeControl(L"bkimage='pages.tif'");
  EXPECT_EQ(PaintCentre(*control), kWhite);
  EXPECT_TRUE(control->GetBkImage().IsAnimated());
  EXPECT_FALSE(IsTimerRunning());
}

TEST_F(AnimatedBackgroundTest, FinishHandlerMayDestroyTheControl) {
  auto control = MakeAnimated(1);
  control->AddGifHandler([&](EventArgs*) {
    control.reset();
    return true;
  });
  // The handler runs in the last Advance of the cycle. PlayOneCycle does not touch its reference
  // after that, so the control may be gone by then.
  PlayOneCycle(*control);
  EXPECT_EQ(control, nullptr);
  EXPECT_FALSE(IsTimerRunning());
}

TEST_F(AnimatedBackgroundTest, StopsWhenHiddenHaltedOrReplaced) {
  const auto control = MakeAnimated(-1);
  PlayOneCycle(*control);
  control->SetVisible(false);
  EXPECT_FALSE(IsTimerRunning());
  control->SetVisible(true);
  PlayOneCycle(*control);

  // The order matters: kGifCurrentFrame keeps the green frame that the case before halted on.
  // Frame 99 is beyond the end and is taken as the last one.
  for (const auto& [frame, color] : {std::pair(1, kGreen), {kGifCurrentFrame, kGreen}, {99, kBlue}}) {
    control->HaltGif(frame);
    EXPECT_EQ(PaintCentre(*control), color);
    EXPECT_FALSE(IsTimerRunning());
  }

  // Steps from the last frame round to the first and sets the animation going again.
  control->AdvanceGifFrame();
  PlayOneCycle(*control);
  control->SetBkImage(L"file='spin.gif' playcount='0'");
  EXPECT_EQ(PaintCentre(*control), kRed);
  EXPECT_FALSE(IsTimerRunning());
}

}  // namespace
}  // namespace ui
