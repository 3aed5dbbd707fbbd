// What a window lays out and paints, and when.
#include <windows.h>

#include "probe.h"
#include "ui/core/global_manager.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::Rect;

// Works on the Probe controls of the base fixture, which keep the dirty rectangle of each Paint
// call in `paints`.
class PaintingTest : public ProbeTest {
 protected:
  // Empties the record as it reads it, so a call returns just the paints since the call before.
  // The tests take the first paint out of the way like this before they change anything.
  std::vector<Rect> TakePaints(std::wstring_view name) { return std::exchange(Find<Probe>(name).paints, {}); }
};

TEST_F(PaintingTest, OnlyWhatWasInvalidatedIsRepaintedAndAnIdleWindowNeverIs) {
  OpenContent(R"(<HBox><Probe name="a" bkcolor="red"/><Probe name="b" bkcolor="red"/></HBox>)");
  TakePaints(L"a");
  TakePaints(L"b");
  Advance(2s);
  EXPECT_THAT(TakePaints(L"a"), IsEmpty());
  // The manager reports zero when no timer is left, so an idle window does not wake its thread
  // either.
  EXPECT_EQ(ui::TimerManager::GetInstance().GetWakeUpPeriod(), 0ms);

  // A repaint of "b" would show.
  ui::GlobalManager::AddTextColor(L"red", 0x80000080);
  // Two calls before one Settle must merge into a single paint of the whole control, hence one
  // rectangle in the record of "a".
  Find(L"a").Invalidate();
  Find(L"a").Invalidate();
  Settle();
  EXPECT_THAT(TakePaints(L"a"), ElementsAre(Rect{0, 0, 100, 100}));
  EXPECT_THAT(TakePaints(L"b"), IsEmpty());
  // The picture holds premultiplied colours: blue 0x80 at alpha 0x80 is stored as about 0x40.
  // Alpha 0x80 also shows that the old opaque red was cleared first and not painted over.
  EXPECT_THAT(Pixel(kInA), IsNearColor(0x80000040));
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{100, 0, 200, 100}));
}

TEST_F(PaintingTest, AChangeDeepInTheTreeIsLaidOutAndPaintedOnce) {
  OpenContent(R"(<VBox><Probe name="other" height="50"/>
                   <HBox><Probe name="a" width="20"/><Probe name="b" width="10" bkcolor="blue"/></HBox></VBox>)");
  TakePaints(L"other");
  TakePaints(L"b");
  // "a" grows from 20 to 70, which pushes "b" from x = 20 to x = 70. Only "b" has a background, so
  // the painted bounds are those of "b", and they would start at 20 if its old place were not
  // cleared.
  Find(L"a").SetFixedWidth(70);
  EXPECT_EQ(PaintedBounds(Picture()), (Rect{70, 50, 80, 100}));
  EXPECT_EQ(TakePaints(L"b").size(), 1u);
  EXPECT_THAT(TakePaints(L"other"), IsEmpty());
}

TEST_F(PaintingTest, ThePictureFollowsResizingOffsetsAndChangesMadeWhileHidden) {
  OpenContent(R"(<Box name="root" bkcolor="red"/>)");
  ::SetWindowPos(hwnd(), nullptr, 0, 0, 300, 150, SWP_NOZORDER);
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{0, 0, 300, 150}));

  window().ShowWindow(false);
  // The change falls in a time when nothing is shown, so it must be kept until the window is shown
  // again.
  Find(L"root").SetBkColor(L"blue");
  Settle();
  window().ShowWindow();
  EXPECT_EQ(Pixel(10, 10), kBlue);

  // The offset moves the picture left and up: 300 - 30 = 270 and 150 - 20 = 130 remain.
  window().SetRenderOffset({30, 20});
  EXPECT_EQ(PaintedBounds(Picture()), (Rect{0, 0, 270, 130}));
}

TEST_F(PaintingTest, TheContentIsMadeOpaqueWhereTheSkinAsksForIt) {
  OpenWindow(R"(<Window size="200,100"><Box/></Window>)");
  // The box has no background, so the black comes from making transparent pixels opaque. The
  // content starts 14 pixels in, after the shadow, and its round corners do not shrink the bounds,
  // as its straight sides still reach them.
  EXPECT_EQ(BoundsOfColor(Picture(), kBlack), (Rect{14, 14, 214, 114}));
  EXPECT_EQ(Pixel(14, 14), kShadowColor);

  // A repaint inside the content leaves the shadow picture out, but for the content's round corners.
  OpenWindow(R"(<Window size="200,100"><Box name="root"/></Window>)");
  AddFile("test/red.png", MakePng({4, 4}, kRed));
  // With an all red picture in the shadow's place, red marks where the root's background was
  // drawn. Pixel (213, 113) is the last one inside the content, which ends before 214 and 114.
  window().GetRoot()->SetBkImage(L"red.png");
  ASSERT_EQ(Pixel(50, 50), kRed);
  Find(L"root").Invalidate();
  EXPECT_EQ(Pixel(50, 50), kBlack);
  EXPECT_EQ(Pixel(14, 14), kRed);
  EXPECT_EQ(Pixel(213, 113), kRed);

  OpenWindow(R"(<Window shadowattached="false" size="200,100" alphafixcorner="1,2,3,4"><Box/></Window>)");
  // The four numbers are margins from left, top, right and bottom that stay transparent: 200 - 3 =
  // 197 and 100 - 4 = 96.
  EXPECT_EQ(PaintedBounds(Picture()), (Rect{1, 2, 197, 96}));
}

TEST_F(PaintingTest, AWindowThatIsNotLayeredIsPaintedOntoTheScreen) {
  AddFile("test/plain.xml", R"(<Window shadowattached="false" size="200,100"><Box bkcolor="blue"/></Window>)");
  SkinWindow* const plain = std::make_unique<SkinWindow>(L"plain.xml").release();
  ASSERT_TRUE(plain->Create(nullptr, L"", WS_POPUP | WS_VISIBLE, 0, /*layered=*/false));
  Settle();
  EXPECT_FALSE(::GetWindowLongW(plain->GetHWND(), GWL_EXSTYLE) & WS_EX_LAYERED);
  // GetPixel returns a COLORREF, which keeps red in its lowest byte, so the expected value is made
  // with RGB and not taken from kBlue.
  EXPECT_EQ(::GetPixel(plain->GetPaintDC(), 10, 10), RGB(0, 0, 255));
}

TEST_F(PaintingTest, AHandlerMayDestroyTheWindowDuringLayout) {
  OpenPair();
  // The handler runs in the middle of the layout that the new width asks for, so the window must
  // not go on with that layout or paint once the call returns.
  Find(L"a").AddHandler(ui::EventType::Resize, [this](ui::EventArgs*) { return ::DestroyWindow(hwnd()) != 0; });
  Find(L"a").SetFixedWidth(10);
  Settle();
  EXPECT_FALSE(IsWindowAlive());
}

}  // namespace
}  // namespace test
