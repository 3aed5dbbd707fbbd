// The bitmap, clips, colours and shapes of a render context.
#include <climits>
#include <functional>

#include "base/scoped_handle.h"
#include "render_fixture.h"

namespace ui {
namespace {

using namespace test;
using RenderContextTest = RenderFixture;

// Exercises the render context through its bitmap: the tests draw, then read pixels or painted
// bounds and compare them with exact coordinates. Drawing positions pass through the window origin
// and the nested clips, while the pixel helpers read bitmap coordinates, so many expected
// rectangles are shifted against the arguments. Colours are stored premultiplied, which explains
// the halved channels. Pens, paths and brushes come from the fixture's factory and are checked
// both on their own and by what they paint.
TEST_F(RenderContextTest, KeepsItsPixelsUntilTheSizeChanges) {
  context_->DrawColor(kAll, kRed, kOpaque);
  // The same size is no change: the call returns false and the red stays. The origin is then moved
  // to show that Clone copies the whole bitmap wherever drawing currently starts.
  EXPECT_FALSE(context_->Resize(kAll.Width(), kAll.Height(), true));
  context_->SetWindowOrg({30, 30});
  EXPECT_EQ(BoundsOfColor(*context_->Clone(), kRed), kAll);

  EXPECT_TRUE(context_->Resize(10, 10, true));
  EXPECT_EQ(CountPixels(*context_, kTransparent), 100);
  // Zero, negative and unaffordable sizes all fail and also drop the former bitmap, so GetBits
  // returns null and not the old pixels. The calls after the loop must cope with a context that
  // has nothing to draw on.
  for (const int width : {0, -1, INT_MAX}) {
    EXPECT_FALSE(context_->Resize(width, 10, true));
    EXPECT_EQ(context_->GetBits(), nullptr);
  }
  context_->Clear();
  context_->FillEllipse(kAll, kRed);
  EXPECT_EQ(context_->DetachBitmap(), nullptr);
}

TEST_F(RenderContextTest, FreesItsBitmapUnlessThatWasDetached) {
  // Detaching passes ownership to the caller, so a scoped handle frees this one. Resize then gives
  // the context a new bitmap of its own, which must go away with the context while the detached
  // one survives.
  const base::ScopedBitmap detached(context_->DetachBitmap());
  context_->Resize(5, 5, true);
  const HGDIOBJ own = ::GetCurrentObject(context_->GetDC(), OBJ_BITMAP);
  context_.reset();
  EXPECT_EQ(::GetObjectType(own), 0u);
  EXPECT_EQ(::GetObjectType(detached.get()), DWORD{OBJ_BITMAP});
}

TEST_F(RenderContextTest, BlendsColoursPremultiplied) {
  context_->DrawColor({0, 0, 10, 10}, kWhite, 128);
  // The colour's own alpha and the extra one multiply: 128 * 128 / 255 is about 64, so the pixel
  // is 0x40 in alpha and in premultiplied red.
  context_->DrawColor({10, 0, 20, 10}, 0x80FF0000, 128);
  context_->DrawColor({20, 0, 30, 10}, L"blue", kOpaque);
  context_->DrawColor({25, 0, 30, 10}, L"red", 128);
  // An unknown colour name paints nothing. Had it painted, the bounds below would be the whole
  // bitmap instead of 30 x 10.
  context_->DrawColor(kAll, L"unknown", kOpaque);
  EXPECT_EQ(BoundsOf(0x80808080), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(At(10, 0), 0x40400000u);
  EXPECT_EQ(At(20, 0), kBlue);
  EXPECT_THAT(At(25, 0), IsNearColor(0xFF80007F, 1));
  EXPECT_EQ(PaintedBounds(*context_), (Rect{0, 0, 30, 10}));
}

TEST_F(RenderContextTest, ClearsAndRestoresAlphaWithinTheBitmap) {
  // The value goes into all four bytes of a pixel, hence 0x01010101. The rectangle is cut to the
  // bitmap, and the one on the next line, with its left beyond its right, is ignored.
  context_->ClearAlpha({-5, -5, 20, 20}, 1);
  context_->ClearAlpha({50, 0, 40, 10}, 1);
  EXPECT_EQ(BoundsOf(0x01010101), (Rect{0, 0, 20, 20}));

  // Pixels that still carry alpha 1 become 0, and those with alpha 0, as at 0,30, become opaque.
  // The rectangle is first cut to the bitmap, and then a 4 x 4 square in each corner is left
  // alone. The top left square lies in the marked patch and keeps 0x01010101; the other three stay
  // transparent, 3 * 16 = 48 pixels.
  context_->RestoreAlpha({-9, -9, 999, 999}, {4, 4, 4, 4}, 1);
  EXPECT_EQ(At(3, 3), 0x01010101u);
  EXPECT_EQ(At(4, 3), 0x00010101u);
  EXPECT_EQ(At(0, 30), kBlack);
  EXPECT_EQ(CountPixels(*context_, kTransparent), 3 * 4 * 4);
}

// One fill goes through GDI and the other through GDI+.
TEST_F(RenderContextTest, EveryKindOfDrawingObeysNestedClipsAndTheOrigin) {
  const Rect everywhere{-500, -500, 500, 500};
  const std::function<void()> fills[] = {[&] { context_->DrawColor(everywhere, kRed, kOpaque); },
                                         [&] { context_->FillEllipse(everywhere, kRed); }};
  for (const auto& fill : fills) {
    {
      const AutoClip outer(*context_, {10, 10, 60, 60});
      // From here on drawing coordinates lie 100 above bitmap coordinates. The inner clip 130,140
      // to 190,190 thus covers 30,40 to 90,90, and the outer one cuts it to 60,60. The outer clip
      // itself was set before the move and stays where it was.
      context_->OffsetWindowOrg({100, 100});
      // With false as its last argument the clip does nothing. Otherwise its empty rectangle would
      // suppress all that is painted below.
      const AutoClip unused(*context_, Rect(), false);
      {
        const AutoClip inner(*context_, {130, 140, 190, 190});
        EXPECT_EQ(Painted(fill), (Rect{30, 40, 60, 60}));
      }
      {
        // A clip turned inside out is an empty area, not a missing restriction.
        const AutoClip inside_out(*context_, {150, 150, 120, 120});
        EXPECT_EQ(Painted(fill), Rect());
      }
      // The rounding takes away the corner pixel 20,20 but leaves the middle of the top edge, so
      // the bounds alone could not tell it from a plain rectangle.
      const AutoClip round(*context_, {120, 120, 160, 160}, Size{20, 20});
      EXPECT_EQ(Painted(fill), (Rect{20, 20, 60, 60}));
      EXPECT_EQ(At(20, 20), kTransparent);
      EXPECT_EQ(At(40, 20), kRed);
    }
    // Nothing moved the origin back explicitly: leaving the scope of the outer clip restores it
    // along with the clip.
    EXPECT_EQ(context_->GetWindowOrg(), Point());
    context_->Save();
    context_->SetClip({0, 0, 1, 1});
    context_->Restore();
    EXPECT_EQ(Painted(fill), kAll);
  }
}

TEST_F(RenderContextTest, OutlinesAreOpaqueAndLieOnTheirPixels) {
  // Moves all drawing below by 5 pixels to the right and down.
  context_->SetWindowOrg({-5, -5});
  // Right and bottom are drawn as well: 5 to 24 becomes pixels 10 to 29, so the bounds end at 30.
  // The outline is the 20 x 10 area less its 18 x 8 inside.
  context_->DrawRect({5, 5, 24, 14}, 1, kRed);
  EXPECT_EQ(BoundsOf(kRed), (Rect{10, 10, 30, 20}));
  EXPECT_EQ(CountPixels(*context_, kRed), 20 * 10 - 18 * 8);

  // A pen of 3 reaches one pixel to either side of its line. The left edge at 36 + 5 = 41 starts
  // at 40, and the right one at 58 ends before 60.
  context_->DrawRect({36, 6, 53, 23}, 3, kGreen);
  EXPECT_EQ(BoundsOf(kGreen), (Rect{40, 10, 60, 30}));
  context_->DrawLine({5, 46, 45, 46}, 2, kBlue);
  EXPECT_EQ(BoundsOf(kBlue), (Rect{10, 50, 50, 52}));

  context_->DrawRoundRect({95, 5, 155, 45}, {20, 20}, 3, kWhite);
  context_->DrawEllipse({95, 55, 155, 95}, 3, kWhite);
  // Samples the top and right of each outline, then the hollow centre and the empty corner of its
  // box. An exact white also rules out edges that are only partly covered.
  for (const int top : {10, 60}) {
    EXPECT_EQ(At(130, top), kWhite);
    EXPECT_EQ(At(160, top + 20), kWhite);
    EXPECT_EQ(At(130, top + 20), kTransparent);
    EXPECT_EQ(At(100, top), kTransparent);
  }
}

// The rows of such a bitmap are stored from the last to the first, so code that touches the bits
// directly has to turn them round. ClearAlpha must wipe the upper four rows of the ellipse, not
// rows at the lower end, which is why the painted area starts at 4.
TEST_F(RenderContextTest, DrawsTheRightWayUpOnABottomUpBitmap) {
  context_->Resize(40, 40, false);
  context_->FillEllipse({0, 0, 40, 16}, kRed);
  context_->ClearAlpha({0, 0, 40, 4}, 0);
  const auto top_down = context_->Clone();
  EXPECT_EQ(PixelAt(*top_down, 20, 8), kRed);
  EXPECT_EQ(PaintedBounds(*top_down).top, 4);
}

TEST_F(RenderContextTest, APenDrawsWithWhatItWasLastGiven) {
  const auto pen = factory_.CreatePen(kRed, 3);
  pen->SetEndCap(LineCap::kSquare);
  pen->SetLineJoin(LineJoin::kRound);
  // Taken before the colour and width change, so it must keep red and 3 while the original goes on
  // with blue and 9.
  const auto clone = pen->Clone();
  pen->SetColor(kBlue);
  pen->SetWidth(9);
  context_->DrawLine(*pen, 10, 10, 50, 10);
  context_->DrawBezier(*clone, 10, 40, 20, 40, 40, 40, 50, 40);

  // Two pixels past the end of the line and three below it: only the square cap together with the
  // width of 9 reaches this point. The curve's control points lie on one row, so it is a straight
  // line, and at width 3 it does not reach y = 43.
  EXPECT_EQ(At(52, 13), kBlue);
  EXPECT_EQ(At(30, 40), kRed);
  EXPECT_EQ(At(30, 43), kTransparent);
  EXPECT_EQ(clone->GetWidth(), 3);
  EXPECT_EQ(clone->GetLineJoin(), LineJoin::kRound);
}

TEST_F(RenderContextTest, PathsAreMeasuredHitAndTransformed) {
  const auto path = factory_.CreatePath();
  path->AddRect(60, 50, 80, 60);
  // A width of 6 covers 3 pixels on both sides of the outline. The point at x = 58 is therefore on
  // the stroke, while the centre 70,55 is inside the path but off the stroke.
  const auto pen = factory_.CreatePen(kRed, 6);
  EXPECT_EQ(path->GetBounds(nullptr), (Rect{60, 50, 80, 60}));
  EXPECT_LT(path->GetBounds(pen.get()).left, 60);
  EXPECT_TRUE(path->IsContainsPoint(70, 55));
  EXPECT_FALSE(path->IsStrokeContainsPoint(70, 55, *pen));
  EXPECT_TRUE(path->IsStrokeContainsPoint(58, 55, *pen));

  const auto turned = path->Clone();
  const auto matrix = factory_.CreateMatrix();
  // A quarter turn about 50,50 maps x,y to 100 - y,x. The rectangle becomes 40,60 to 50,80, and
  // 70,55 lands on 45,70. The path it was cloned from must not turn with it, and a null matrix
  // leaves that path as it is.
  matrix->RotateAt(90, {50, 50});
  turned->Transform(matrix.get());
  path->Transform(nullptr);
  EXPECT_TRUE(turned->IsContainsPoint(45, 70));
  EXPECT_FALSE(turned->IsContainsPoint(70, 55));
  EXPECT_TRUE(path->IsContainsPoint(70, 55));
}

TEST_F(RenderContextTest, EachKindOfFigureEnclosesItsOwnArea) {
  // Static, so the lambdas below can use it without a capture and still convert to plain function
  // pointers.
  static constexpr Point kPeak[] = {{10, 50}, {30, 10}, {50, 50}};
  const struct {
    void (*add)(IPath&);
    Point inside;
    Point outside;
  } kCases[] = {
      {[](IPath& path) { path.AddLines(kPeak); }, {30, 20}, {18, 29}},
      {[](IPath& path) { path.AddCurve(kPeak); }, {24, 19}, {12, 20}},
      {[](IPath& path) { path.AddBezier(10, 50, 10, 10, 50, 10, 50, 50); }, {30, 25}, {30, 15}},
      {[](IPath& path) { path.AddEllipse(10, 10, 50, 30); }, {47, 20}, {47, 12}},
      {[](IPath& path) { path.AddPie(10, 10, 40, 40, 0, 90); }, {33, 33}, {33, 27}},
      {[](IPath& path) { path.AddArc(10, 10, 40, 40, 0, 90); }, {42, 42}, {33, 33}},
  };
  const auto path = factory_.CreatePath();
  // One path is reused, so Reset must drop the previous figure. The points separate similar
  // shapes: 24,19 lies outside the straight edges of the peak but inside its curve. Likewise 33,33
  // is inside the pie, which includes the centre, but outside the closed arc, which only holds the
  // part beyond its chord.
  for (const auto& [add, inside, outside] : kCases) {
    path->Reset();
    add(*path);
    path->CloseFigure();
    EXPECT_TRUE(path->IsContainsPoint(inside.x, inside.y)) << inside.x;
    EXPECT_FALSE(path->IsContainsPoint(outside.x, outside.y)) << outside.x;
  }
}

TEST_F(RenderContextTest, ATextureBrushOutlivesItsBitmap) {
  const auto tile = factory_.CreateRenderContext();
  tile->Resize(8, 8, true);
  tile->DrawColor({0, 0, 4, 8}, kRed, kOpaque);
  tile->DrawColor({4, 0, 8, 8}, kBlue, kOpaque);
  // Both the bitmap and the first brush are temporaries that end with this statement. The clone
  // must therefore have pixels that depend on neither.
  const auto brush = factory_.CreateBrush(base::ScopedBitmap(tile->DetachBitmap()).get())->Clone();

  const Point triangle[] = {{0, 0}, {100, 0}, {0, 100}};
  const auto path = factory_.CreatePath();
  path->AddPolygon(triangle);
  context_->FillPath(*path, *brush);
  // The tile repeats every 8 pixels: 18 is column 2, in the red half, and 22 is column 6, in the
  // blue one.
  EXPECT_EQ(At(18, 10), kRed);
  EXPECT_EQ(At(22, 10), kBlue);
  EXPECT_EQ(At(80, 80), kTransparent);
}

}  // namespace
}  // namespace ui
