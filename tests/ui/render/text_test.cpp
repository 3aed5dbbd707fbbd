// Where text lands, how large it is and what alpha it leaves.
#include <algorithm>
#include <span>

#include "render_fixture.h"
#include "ui/render/text_effect_gdiplus.h"
#include "ui/render/text_units.h"

namespace ui {
namespace {

using namespace test;

// Draws text on the fixture's bitmap and judges it by its ink: the bounds of the painted pixels,
// their alpha, or a comparison of whole pictures. Plain text and text with an effect have separate
// helpers, and measuring is checked against what drawing really covers. Glyph shapes vary a
// little, so most positions have a tolerance of a few pixels. The last two tests need no context
// and check outline colours and the splitting of text as plain data.
class TextTest : public RenderFixture {
 protected:
  // The empty font name selects the default font, which the fixture registers at size 24.
  Rect Draw(std::wstring_view text, UINT style = 0, const Rect& rect = kAll, uint8_t fade = kOpaque) {
    return Painted([&] { context_->DrawText(rect, text, kRed, L"", style, fade, false); });
  }

  Rect DrawWithEffect(std::wstring_view text, UINT style = 0) {
    return Painted([&] {
      context_->DrawTextWithEffect({10, 10, 190, 110}, text, kRed, L"body", style, *effect_, false);
    });
  }

  Size Measure(std::wstring_view text, UINT style, int width) {
    return context_->MeasureText(text, L"", style, width).GetSize();
  }

  // A view of the live bitmap, not a copy: the next Draw changes what it shows.
  std::span<const Color> Pixels() const {
    return {reinterpret_cast<Color*>(context_->GetBits()), size_t{kAll.Width() * kAll.Height()}};
  }

  std::unique_ptr<ITextEffect> effect_ = factory_.CreateTextEffect();
};

TEST_F(TextTest, LeavesPremultipliedPixelsWithTheFadedAlpha) {
  for (const bool anti_alias : {true, false}) {
    TextAntiAlias = anti_alias;
    for (const uint8_t fade : {255, 128}) {
      Draw(L"开始游戏", 0, kAll, fade);
      // Alpha is the highest byte of a colour, so the greatest pixel value also has the greatest
      // alpha. Capping at 254 with a tolerance of 1 accepts both 254 and 255 for full strength.
      EXPECT_NEAR(AlphaOf(std::ranges::max(Pixels())), std::min<int>(fade, 254), 1);
      // In pure red, the red of a premultiplied pixel equals its alpha.
      EXPECT_TRUE(std::ranges::all_of(
          Pixels(), [](Color pixel) { return IsNearColor(AlphaOf(pixel) * 0x01010000u).Matches(pixel); }));
    }
  }
}

TEST_F(TextTest, DrawsChineseWithItsOwnGlyphs) {
  // The boxes that stand for missing glyphs would all look alike.
  const Rect flat = Draw(L"一");
  const Rect square = Draw(L"国");
  // The character for "one" is a single flat stroke, while the other fills its square. A
  // placeholder box would have the same proportions for both.
  EXPECT_GT(flat.Width(), 4 * flat.Height());
  EXPECT_NEAR(square.Height(), 22, 3);
}

TEST_F(TextTest, FollowsTheStyle) {
  const Rect near_corner = Draw(L"国");
  EXPECT_LT(near_corner.right, 30);
  // Where two styles contradict each other, centring wins over right and bottom. The result must
  // lie midway between the two corners.
  const Point centered = Draw(L"国", DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM).TopLeft();
  const Point far_corner = Draw(L"国", DT_RIGHT | DT_BOTTOM).TopLeft();
  // One character is 24 wide, so moving it from the left to the right edge shifts it by 200 - 24 =
  // 176.
  EXPECT_NEAR(far_corner.x - near_corner.left, kAll.right - 24, 2);
  EXPECT_NEAR(centered.x, (near_corner.left + far_corner.x) / 2, 1);
  EXPECT_NEAR(centered.y, (near_corner.top + far_corner.y) / 2, 1);
  EXPECT_GT(far_corner.y, 80);

  const Rect narrow{0, 0, 70, 120};
  // Text that does not fit in 70 pixels wraps to a second line, so it is over 40 high. As a single
  // line it stays below 30 and is shortened instead.
  EXPECT_GT(Draw(L"wrap wrap", 0, narrow).Height(), 40);
  const Rect cut = Draw(L"wrap wrap", DT_SINGLELINE | DT_END_ELLIPSIS, narrow);
  EXPECT_LT(cut.Height(), 30);
  EXPECT_LE(cut.right, narrow.right);

  context_->SetWindowOrg({-30, -20});
  EXPECT_EQ(Draw(L"国"), near_corner.Translated({30, 20}));
}

TEST_F(TextTest, ALineThatIsTooLongEndsInAnEllipsis) {
  // Returns a copy of the pixels, because the picture it is compared with is drawn on the same
  // bitmap.
  const auto picture = [this](std::wstring_view text, UINT style, int width) {
    Draw(text, style | DT_SINGLELINE, {0, 0, width, kAll.bottom});
    return std::vector(Pixels().begin(), Pixels().end());
  };
  const struct {
    const wchar_t* text;
    const wchar_t* shown;
  } kCases[] = {{L"C:\\Games\\Ostrevain", L"C:\\Games..."},
                {L"D:\\My Games and more", L"D:\\My Ga..."},
                {L"开始游戏开始游戏", L"开始游..."},
                {L"开始游戏开始\n国\n游戏开始游戏", L"开始游...\n国\n游戏开..."}};
  for (const auto& [text, shown] : kCases) {
    // The box is exactly as wide as the expected text, so the cut has no slack: one character more
    // or less would change the picture. In the last row each line is shortened by itself, and the
    // short one in the middle stays whole.
    const int width = Measure(shown, DT_SINGLELINE, IRenderContext::kUnlimitedWidth).cx;
    for (const UINT style : {DT_LEFT | DT_NOCLIP, DT_CENTER | DT_VCENTER}) {
      EXPECT_TRUE(picture(text, style | DT_END_ELLIPSIS, width) == picture(shown, style, width)) << shown;
    }
    EXPECT_NEAR(Draw(text, DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, width, kAll.bottom}).right, width, 4) << shown;
  }
}

TEST_F(TextTest, MeasuresRoomEnoughForTheText) {
  const std::wstring_view text = L"开始 game";
  const Size line = Measure(text, DT_SINGLELINE, IRenderContext::kUnlimitedWidth);
  const Rect ink = Draw(text);
  EXPECT_NEAR(line.cx, ink.right, 4);
  // A box of just the measured size must not trigger the ellipsis, so rounding down while
  // measuring would fail here.
  EXPECT_EQ(Draw(text, DT_SINGLELINE | DT_END_ELLIPSIS, Rect::FromSize(line)), ink);
  EXPECT_NEAR(Measure(text, 0, 80).cy, 2 * line.cy, 4);
  EXPECT_EQ(Measure(text, DT_SINGLELINE, 80).cy, line.cy);
  // This context was never resized and so has no bitmap of the test's size; measuring has to work
  // all the same.
  EXPECT_EQ(factory_.CreateRenderContext()->MeasureText(text, L"", DT_SINGLELINE, 999).GetSize(), line);
}

TEST_F(TextTest, AnUnknownFontDrawsNothing) {
  fonts_.RemoveAllFonts();
  EXPECT_EQ(Draw(L"text"), Rect());
  EXPECT_EQ(DrawWithEffect(L"text"), Rect());
  // The size is 1 x 1 and not zero when there is no font to measure with.
  EXPECT_EQ(Measure(L"text", 0, 100), (Size{1, 1}));
}

TEST_F(TextTest, AnOutlineSurroundsTheFill) {
  const Rect plain = DrawWithEffect(L"国");
  effect_->SetOutline(kGreen, kBlue, 8, false);
  const Rect outlined = DrawWithEffect(L"国");
  // A width of 8 is shared by both sides, 4 each. The first colour lies next to the fill and the
  // second outside it, so from the left come blue, green and red.
  EXPECT_NEAR(outlined.Width(), plain.Width() + 8, 2);
  EXPECT_LT(BoundsOf(kBlue).left, BoundsOf(kGreen).left);
  EXPECT_LT(BoundsOf(kGreen).left, BoundsOf(kRed).left);
}

TEST_F(TextTest, AGradientReplacesTheColour) {
  effect_->SetGradientFill(kGreen, kBlue, 1, 1);
  ASSERT_FALSE(DrawWithEffect(L"国国国国国国").IsEmpty());
  // The helper still asks for red text, so any red left in a pixel would mean that the gradient
  // was mixed with the plain colour.
  EXPECT_TRUE(std::ranges::none_of(Pixels(), [](Color pixel) { return pixel & 0x00FF0000; }));
  EXPECT_TRUE(std::ranges::any_of(Pixels(), [](Color pixel) { return (pixel & 0xFF) > 0x40; }));
  EXPECT_TRUE(std::ranges::any_of(Pixels(), [](Color pixel) { return (pixel & 0xFF00) > 0xC000; }));
}

TEST_F(TextTest, SpacingWidensEveryGapFromEitherEdge) {
  effect_->SetCharSpacing(1);
  const Rect tight = DrawWithEffect(L"一 国");
  const Rect two_lines = DrawWithEffect(L"一\n国");
  EXPECT_GT(two_lines.bottom, tight.bottom + 20);
  // An empty line between two others takes no height.
  EXPECT_EQ(DrawWithEffect(L"一\n\n国"), two_lines);

  effect_->SetCharSpacing(11);
  const Rect wide = DrawWithEffect(L"一 国");
  // The space is a unit of its own, so the text has two gaps. Each grows by 11 - 1 = 10 pixels, 20
  // in all, and only to the right. With DT_RIGHT the right edge stays near 190 and the text grows
  // to the left.
  EXPECT_EQ(wide, tight.Inflated({0, 0, 20, 0}));
  const Rect from_right = DrawWithEffect(L"一 国", DT_RIGHT);
  EXPECT_NEAR(from_right.right, 190, 4);
  EXPECT_NEAR(from_right.Width(), wide.Width(), 2);
}

TEST(TextEffect, BuildsTheRingsOfAnOutline) {
  using Colors = std::vector<Color>;
  // Without a gradient the first ring has the first colour and the rest have the second. With one,
  // each ring moves on by a quarter of the difference: red falls 0x80, 0x60, 0x40, 0x20, and the
  // end colour itself is not reached. The rings are opaque whatever alpha is passed in, and a
  // negative width gives none.
  EXPECT_EQ(BuildOutlineColors(kRed, kBlue, 3, false), (Colors{kRed, kBlue, kBlue}));
  EXPECT_EQ(BuildOutlineColors(0x00800000, 0x10000080, 4, true),
            (Colors{0xFF800000, 0xFF600020, 0xFF400040, 0xFF200060}));
  EXPECT_EQ(BuildOutlineColors(kRed, kBlue, -1, true), Colors());
}

// Spacing is put between units, so what must not be torn apart has to be one unit: a surrogate
// pair, a letter with its sign, or lam and alef joined in one glyph. Right-to-left text comes out
// in screen order, with each letter in the form its neighbours call for, while the digits of a
// number keep their own order.
TEST(TextUnits, KeepsTogetherOnlyWhatBelongsTogether) {
  const struct {
    const wchar_t* text;
    TextUnits expected;
  } kCases[] = {
      {L"a b\U0001F600", {L"a", L" ", L"b", L"\U0001F600"}},
      {L"\u0E01\u0E34\u0E19", {L"\u0E01\u0E34", L"\u0E19"}},
      // In UTF-8 the last two end in the same bytes as Thai signs.
      {L"很丰临么", {L"很", L"丰", L"临", L"么"}},
      // Seen, lam with alef, meem: initial, final and isolated, and reversed for the screen.
      {L"\u0633\u0644\u0627\u0645", {L"\uFEE1", L"\uFEFC", L"\uFEB3"}},
      // Beh with a mark, yeh, teh; then a number.
      {L"\u0628\u064E\u064A\u062A 12", {L"12", L" ", L"\uFE96", L"\uFEF4", L"\uFE91\u064E"}},
  };
  for (const auto& [text, expected] : kCases) {
    // One outer element per line of text; these samples have no line break, so there is exactly
    // one.
    EXPECT_EQ(SplitTextUnits(text), std::vector<TextUnits>{expected});
  }
}

}  // namespace
}  // namespace ui
