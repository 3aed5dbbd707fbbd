// The frame of a skinned window: shadow, caption, borders, size and place.
#include <windows.h>

#include "probe.h"
#include "support/ui/display.h"
#include "ui/core/window/frame_geometry.h"
#include "ui/core/window/native_geometry.h"
#include "ui/resources/dpi_manager.h"

namespace test {
namespace {

using ui::Point;
using ui::Rect;
using ui::Size;

// The fixture's window is the one opened last, so Place() and HitTest() change their meaning with
// each OpenFrame() call.
class FrameTest : public ProbeTest {
 protected:
  ui::WindowImplBase& OpenFrame(const std::string& attributes, const std::string& root = "<Box/>",
                                HWND owner = nullptr) {
    return OpenWindow("<Window " + attributes + ">" + root + "</Window>", owner);
  }
  // WM_NCHITTEST carries screen coordinates, so the point is converted and the tests can state
  // theirs relative to the window.
  LRESULT HitTest(Point point) { return Send(WM_NCHITTEST, 0, Pack(ToScreen(point))); }
  Rect Place() const { return ui::WindowRectOf(hwnd()); }
};

TEST_F(FrameTest, TheShadowSurroundsTheContent) {
  OpenFrame(R"(size="200,100")", R"(<Box name="content" width="200" bkcolor="red"/>)");
  // The default shadow is 14 wide on each side and is added to the skin's size: 200 + 2 * 14 = 228
  // and 100 + 2 * 14 = 128.
  EXPECT_EQ(Place().GetSize(), (Size{228, 128}));
  EXPECT_EQ(window().GetRoot()->GetFixedSize(), (Size{228, ui::kStretch}));
  EXPECT_EQ(Find(L"content").GetPos(), (Rect{14, 14, 214, 114}));
  EXPECT_EQ(Find(L"content").GetBorder().round, (Size{3, 3}));
  EXPECT_EQ(Pixel(5, 60), kShadowColor);
  EXPECT_EQ(Pixel(14, 60), kRed);

  AddFile("test/own.png", MakePng({8, 8}, kBlue));
  OpenFrame(R"(shadowcorner="1,2,3,4" shadowimage="own.png" size="200,100")", R"(<Box name="content" bkcolor="red"/>)");
  // The corners are left, top, right and bottom, so the content starts at (1, 2) and ends at (1 +
  // 200, 2 + 100).
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (Rect{1, 2, 201, 102}));
  EXPECT_EQ(Pixel(1, 2), kRed);
  // x = 202 lies in the right margin, which runs from 201 to 204 and is painted from the skin's
  // own image.
  EXPECT_EQ(Pixel(202, 60), kBlue);
}

TEST_F(FrameTest, HitTestsFindTheBordersAndTheCaptionInsideTheShadow) {
  OpenFrame(R"(size="200,100" sizebox="4,4,4,4" caption="20,0,0,30")",
            R"(<HBox><Probe width="100"/><Probe kind="button"/></HBox>)");
  // The content covers 14 to 214 by 14 to 114. A 4 pixel border therefore takes x from 14 to 17
  // and from 210 to 213. The caption starts at 14 + 20 = 34 and ends before y = 14 + 30 = 44,
  // which is why (34, 43) hits it while (33, 43) and (34, 44) miss. The point (150, 30) is inside
  // the caption but on the button, and the button wins. Points in the shadow count as client area.
  const struct {
    Point point;
    LRESULT code;
  } kCases[] = {{{2, 2}, HTCLIENT},          {{15, 15}, HTTOPLEFT}, {{100, 15}, HTTOP},        {{212, 15}, HTTOPRIGHT},
                {{15, 60}, HTLEFT},          {{212, 60}, HTRIGHT},  {{15, 112}, HTBOTTOMLEFT}, {{100, 112}, HTBOTTOM},
                {{212, 112}, HTBOTTOMRIGHT}, {{5, 60}, HTCLIENT},   {{220, 60}, HTCLIENT},     {{100, 120}, HTCLIENT},
                {{34, 43}, HTCAPTION},       {{33, 43}, HTCLIENT},  {{34, 44}, HTCLIENT},      {{150, 30}, HTCLIENT}};
  ::SetWindowPos(hwnd(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // With the window at (40, 50), client and screen coordinates differ, so a mix-up of the two
  // shows in every case.
  for (const auto& [point, code] : kCases) EXPECT_EQ(HitTest(point), code) << point.x << ',' << point.y;
}

TEST_F(FrameTest, MaximizingSwapsTheButtonsAndDropsTheShadowEvenAcrossADpiChange) {
  // The WM_DPICHANGED below changes the scale in the DpiManager singleton, which would otherwise
  // carry over into later tests.
  const ScopedDpi restore_dpi(96);
  OpenFrame(R"(size="200,100" sizebox="4,4,4,4")", R"(<HBox name="content"><Probe name="maxbtn" kind="button"/>
               <Probe name="restorebtn" kind="button" visible="false"/></HBox>)");
  Click(L"maxbtn");
  EXPECT_TRUE(::IsZoomed(hwnd()));
  EXPECT_FALSE(Find(L"maxbtn").IsVisible());
  // An exact match with the work area means that no shadow margin is left around the maximized
  // window.
  EXPECT_EQ(Place(), ui::MonitorOf(hwnd()).workArea);
  EXPECT_EQ(Find(L"content").GetBorder().round, Size{});
  // Without the shadow, (1, 1) is within the 4 pixel size box, but a maximized window offers no
  // border to drag.
  EXPECT_EQ(HitTest({1, 1}), HTCLIENT);

  RECT suggested{};
  Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(ui::DpiManager::GetInstance().GetScale(), 150);
  // The suggested rectangle is empty, yet the content still has to fill the client area of the
  // maximized window.
  EXPECT_EQ(Find(L"content").GetPos(), ui::ClientRectOf(hwnd()));

  Click(L"restorebtn");
  EXPECT_FALSE(::IsZoomed(hwnd()));
  EXPECT_TRUE(Find(L"maxbtn").IsVisible());
  EXPECT_FALSE(Find(L"restorebtn").IsVisible());
  // The window returns at its old 228 by 128, while the shadow is now 14 * 1.5 = 21 wide. The
  // content ends at 228 - 21 = 207 and 128 - 21 = 107.
  EXPECT_EQ(Find(L"content").GetPos(), (Rect{21, 21, 207, 107}));
}

TEST_F(FrameTest, TheMinimizeAndCloseButtonsWorkOnlyWhenTheyAreButtons) {
  ui::WindowImplBase& frame = OpenContent(
      R"(<HBox><Probe name="minbtn" kind="button"/><Probe name="maxbtn"/><Probe name="closebtn" kind="button"/></HBox>)");
  // This maxbtn has the name but not the kind of a button, so neither a click on it nor a double
  // click on the caption maximizes the window.
  Click(L"maxbtn");
  Send(WM_NCLBUTTONDBLCLK, HTCAPTION);
  EXPECT_FALSE(::IsZoomed(hwnd()));

  Click(L"minbtn");
  EXPECT_TRUE(::IsIconic(hwnd()));
  frame.ActivateWindow();
  EXPECT_FALSE(::IsIconic(hwnd()));
  Settle();

  Click(L"closebtn");
  // Closing is animated, so the window is gone only after the time of the animation.
  Advance(kAnimationTime);
  EXPECT_FALSE(IsWindowAlive());
}

TEST_F(FrameTest, SkinLengthsAreScaledExceptTheSizeBox) {
  const ScopedDpi dpi(144);
  SetLanguageFile("STRING_TITLE = Title");
  OpenFrame(R"(size="504,320" mininfo="100,0" maxinfo="600,400" sizebox="4,4,4,4" caption="0,0,0,30"
               edging="2,2,2,2" custom_shadow="4,4,4,4" roundcorner="20,20" textid="STRING_TITLE" unknown="1")");
  const ui::WindowMetrics& metrics = window().GetMetrics();
  // The scale is 1.5, which makes the shadow 21 wide: 504 * 1.5 + 42 = 798 and 320 * 1.5 + 42 =
  // 522.
  EXPECT_EQ(Place().GetSize(), (Size{798, 522}));
  EXPECT_EQ(metrics.sizeBox, (Rect{4, 4, 4, 4}));
  EXPECT_EQ(metrics.captionRect, (Rect{0, 0, 0, 45}));
  EXPECT_EQ(metrics.edging, (Rect{3, 3, 3, 3}));
  EXPECT_EQ(metrics.alphaFixCorner, (Rect{6, 6, 6, 6}));

  // The 7s are markers: a limit of 0 in the skin must leave the system's value alone, as the
  // height of mininfo does. The other limits are scaled and include the shadow, for example 100 *
  // 1.5 + 42 = 192 and 600 * 1.5 + 42 = 942.
  MINMAXINFO limits{.ptMinTrackSize = {7, 7}};
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(ui::FromNative(limits.ptMinTrackSize), (Point{192, 7}));
  EXPECT_EQ(ui::FromNative(limits.ptMaxTrackSize), (Point{942, 642}));

  // GetWindowRgn copies into a region that must already exist, hence the empty one.
  const base::ScopedRegion region(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(::GetWindowRgn(hwnd(), region.get()), COMPLEXREGION);
  EXPECT_FALSE(::PtInRegion(region.get(), 2, 2));
  // 797 is the last column of a window 798 wide, so a region that is one pixel short would fail
  // here.
  EXPECT_TRUE(::PtInRegion(region.get(), 797, 260));

  wchar_t title[16] = {};
  ::GetWindowTextW(hwnd(), title, std::size(title));
  EXPECT_STREQ(title, L"Title");
}

TEST_F(FrameTest, HeightPercentKeepsTheWidthAndTheLimits) {
  OpenFrame(R"(size="200,100" heightpercent="0.5")");
  // The percentage replaces only the height, and the shadow's 28 comes on top of it.
  EXPECT_EQ(Place().GetSize(), (Size{228, ui::MonitorOf(hwnd()).workArea.Height() / 2 + 28}));
  OpenFrame(R"(size="200,100" maxinfo="0,150" heightpercent="0.9")");
  // The limit applies to the height without the shadow: 150 + 28 = 178. The next window reaches
  // the same height from below, through its minimum.
  EXPECT_EQ(Place().Height(), 178);
  OpenFrame(R"(size="200,100" mininfo="0,150" heightpercent="0.01")");
  EXPECT_EQ(Place().Height(), 178);
}

TEST_F(FrameTest, ADialogExpandsOverItsOwnerWithOnlyItsBodyOpaque) {
  const HWND owner = OpenFrame(R"(size="400,300")").GetHWND();
  window().CenterWindow();
  // This has to be read before the dialog opens, because Place() then describes the dialog.
  // Deflating by 14 leaves the owner's 400 by 300 without its shadow.
  const Rect covered = Place().Deflated({14, 14, 14, 14});

  OpenFrame(R"(shadowattached="false" size="200,100" expand="0,0" edging="20,20,20,20")", "<Box/>", owner);
  window().CenterWindow();
  EXPECT_EQ(Place(), covered);
  // The 200 by 100 body is centered in 400 by 300, from (100, 100) to (300, 200), and the edging
  // of 20 takes its share from each side.
  EXPECT_EQ(PaintedBounds(Picture()), (Rect{120, 120, 280, 180}));

  OpenFrame(R"(shadowattached="false" size="200,100" expand="0,0")");
  // Without an owner there is nothing to expand over, so the window keeps the size from its skin.
  EXPECT_EQ(Place().GetSize(), (Size{200, 100}));
}

TEST_F(FrameTest, AnAutomaticRootSizesItsWindowWithinItsLimits) {
  OpenFrame(R"(shadowattached="false")", R"(<VBox name="root" width="auto" height="auto" minwidth="90" maxheight="-1">
                                            <Control name="item" width="50" height="60"/></VBox>)");
  // The item asks for 50 by 60, and the minimum width raises 50 to 90. A maximum height of -1 sets
  // no limit.
  EXPECT_EQ(Place().GetSize(), (Size{90, 60}));

  ::SetWindowPos(hwnd(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Find(L"root").SetMaxHeight(120);
  Find(L"item").SetFixedHeight(500);
  Settle();
  // The new height of 500 is cut to 120, and the window grows from its top left corner: 40 + 90 =
  // 130 and 50 + 120 = 170.
  EXPECT_EQ(Place(), (Rect{40, 50, 130, 170}));
  EXPECT_EQ(Find(L"root").GetPos(), (Rect{0, 0, 90, 120}));
}

TEST(FrameGeometryTest, CenteringKeepsTheTopLeftCornerInTheWorkArea) {
  constexpr Rect kWorkArea{100, 40, 1100, 740};
  EXPECT_EQ(ui::CenterInside(kWorkArea, {200, 100}), (Point{500, 340}));
  // Plain centering would give x = 100 + (1000 - 1340) / 2 = -70 and y = 40 + (700 - 750) / 2 =
  // 15, so both are raised to the corner of the work area.
  EXPECT_EQ(ui::CenterInside(kWorkArea, {1340, 750}), (Point{100, 40}));
}

TEST(FrameGeometryTest, AnUpdateThatEndsAtTheScreensEdgeGoesOnToTheWindows) {
  constexpr Rect kScreen{0, 0, 1000, 800};
  // The update is in window coordinates. This window starts 50 left of the screen and 20 above it,
  // so an update that starts at (50, 20) touches the screen's edge and is extended to (0, 0).
  EXPECT_EQ(ui::ExtendPastScreen({50, 20, 60, 30}, {-50, -20, 150, 80}, kScreen), (Rect{0, 0, 60, 30}));
  EXPECT_EQ(ui::ExtendPastScreen({5, 5, 100, 50}, {900, 750, 1100, 850}, kScreen), (Rect{5, 5, 200, 100}));
  // The visible part ends at (100, 50). An update that stops one pixel before it did not reach the
  // edge and stays as it is.
  EXPECT_EQ(ui::ExtendPastScreen({5, 5, 99, 49}, {900, 750, 1100, 850}, kScreen), (Rect{5, 5, 99, 49}));
}

}  // namespace
}  // namespace test
