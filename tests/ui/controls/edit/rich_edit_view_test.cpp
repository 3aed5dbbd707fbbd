// What a rich edit shows: text, caret, prompt, size and scrolling.
#include <windows.h>

#include <richedit.h>

#include "edit_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Judges a rich edit by its pixels: a test opens an edit, acts on it, and then counts a colour or
// measures the painted bounds in a new picture. Blinking and smooth scrolling are stepped through
// with Advance. Positions of glyphs are compared with a tolerance, because letters do not fill
// their line box. Many tests give the caret, the prompt or the text a colour of its own, or hide
// the caret, so that the parts can be told apart.
class RichEditViewTest : public EditTest {
 protected:
  int Count(ui::Color color) const { return CountPixels(Picture(), color); }
  ui::Rect Painted() const { return PaintedBounds(Picture()); }
};

TEST_F(RichEditViewTest, TextHasItsStateColourAndMakesNoHoles) {
  OpenEdit(R"(text="HHH" font="big" normaltextcolor="black" disabledtextcolor="red")");
  EXPECT_GT(Count(kBlack), 100);
  EXPECT_EQ(Pixel(150, 50), kTransparent);
  edit().SetEnabled(false);
  EXPECT_GT(Count(kRed), 100);
  EXPECT_EQ(Count(kBlack), 0);

  edit().SetEnabled(true);
  edit().SetBkColor(L"green");
  Drag({0, 8}, {30, 8});
  EXPECT_EQ(Count(kRed), 0);
  EXPECT_EQ(Pixel(150, 50), kGreen);
  // GDI text output does not preserve alpha, so pixels under the text and the selection could end
  // up see-through even over a solid background.
  int holes = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) holes += ui::AlphaOf(PixelAt(*window().GetRenderContext(), x, y)) != ui::kOpaque;
  }
  EXPECT_EQ(holes, 0);
}

TEST_F(RichEditViewTest, SelectionShowsWhileTheFieldHasTheFocus) {
  const COLORREF system = ::GetSysColor(COLOR_HIGHLIGHT);
  // COLORREF keeps red in the lowest byte and ui::Color keeps blue there, so the channels are
  // swapped: 0xD77800 gives red 0x00, green 0x78 and blue 0xD7. kBlack adds the alpha.
  const ui::Color highlight = kBlack | GetRValue(system) << 16 | GetGValue(system) << 8 | GetBValue(system);
  for (const char* kind : {R"(padding="70,40,0,0")", R"(multiline="false" autohscroll="true" align="vcenter")"}) {
    SCOPED_TRACE(kind);
    OpenEdit(std::string(R"(text="one two." )") + kind);
    const ui::Rect text = Painted();
    Drag(text.TopLeft(), {text.right + 5, text.top});
    // The drag selects the whole text, and this key gives back the full stop. That is narrow
    // enough for the highlight to stay within 6 of the text's width.
    PressKey(VK_LEFT, VK_SHIFT);
    EXPECT_EQ(edit().GetSelectedText(), L"one two");
    EXPECT_NEAR(BoundsOfColor(Picture(), highlight).Width(), text.Width(), 6);
    Click(L"other");
    EXPECT_EQ(Count(highlight), 0);
  }
}

TEST_F(RichEditViewTest, AlignsTextAndFollowsTheFont) {
  OpenEdit(R"(text="H" multiline="false")");
  const ui::Rect plain = Painted();
  OpenEdit(R"(text="H" multiline="false" textpadding="10,5,20,15")");
  // With the text at the top left, just the left and top padding move it; the 20 and 15 have no
  // effect.
  EXPECT_EQ(Painted(), plain.Translated({10, 5}));

  OpenEdit(R"(text="H" align="right,bottom")");
  EXPECT_NEAR(Painted().right, 200, 4);
  EXPECT_NEAR(Painted().bottom, 100, 7);

  OpenEdit(R"(text="H" multiline="false" align="hcenter,vcenter")");
  for (const wchar_t* font : {L"", L"big"}) {
    edit().SetFont(font);
    // Equal gaps on both sides mean that the text is centred in the width of 200.
    EXPECT_NEAR(Painted().left, 200 - Painted().right, 3);
    EXPECT_NEAR(Painted().top, 100 - Painted().bottom, 8);
  }
  EXPECT_GT(Painted().Height(), 2 * plain.Height());
}

TEST_F(RichEditViewTest, CaretBlinksFollowsTypingAndGivesWayToASelection) {
  OpenEdit(R"(caretcolor="red" align="vcenter" promptcolor="blue")");
  EXPECT_EQ(Count(kRed), 0);
  Click(L"edit");
  const ui::Rect start = BoundsOfColor(Picture(), kRed);
  EXPECT_NEAR(start.top, 100 - start.bottom, 2);
  // The caret changes between shown and hidden every 500 ms.
  Advance(500ms);
  EXPECT_EQ(Count(kRed), 0);
  Advance(500ms);
  EXPECT_GT(Count(kRed), 0);

  // This brings the caret to its hidden phase, so its appearance after typing shows that input
  // restarts the blinking.
  Advance(500ms);
  Type(L"abc");
  EXPECT_GT(BoundsOfColor(Picture(), kRed).left, start.left + 10);
  EXPECT_EQ(BoundsOfColor(Picture(), kRed).top, start.top);
  PressKey(VK_LEFT, VK_SHIFT);
  EXPECT_EQ(Count(kRed), 0);
  PressKey(VK_END);
  Send(WM_IME_STARTCOMPOSITION);
  EXPECT_EQ(Count(kRed), 0);
  Send(WM_IME_ENDCOMPOSITION);
  EXPECT_GT(Count(kRed), 0);

  Click(L"other");
  // Had the blinking gone on after the focus left, the caret could be back by now.
  Advance(500ms);
  EXPECT_EQ(Count(kRed), 0);
}

TEST_F(RichEditViewTest, PromptShowsWhileAWritableFieldIsEmpty) {
  SetLanguageFile("HINT = Name\n");
  const std::string prompt = R"(prompttextid="HINT" promptcolor="blue" caretcolor="none")";
  OpenFocused(prompt);
  EXPECT_GT(Painted().Width(), 20);
  // A space paints nothing but makes the field non-empty, so an empty picture means that the
  // prompt is gone.
  Type(L" ");
  EXPECT_TRUE(Painted().IsEmpty());
  OpenEdit(prompt + R"( readonly="true")");
  EXPECT_TRUE(Painted().IsEmpty());
}

TEST_F(RichEditViewTest, FocusedImageReplacesTheStateImages) {
  AddFile("test/red.png", MakePng({4, 4}, kRed));
  AddFile("test/blue.png", MakePng({4, 4}, kBlue));
  OpenEdit(R"(normalimage="red.png" focusedimage="blue.png")");
  EXPECT_EQ(Pixel(100, 50), kRed);
  Click(L"edit");
  EXPECT_EQ(Pixel(100, 50), kBlue);
}

TEST_F(RichEditViewTest, PasswordLooksTheSameWhateverItIs) {
  OpenEdit(R"(password="true" multiline="false" text="iii")");
  const ui::Rect masked = Painted();
  EXPECT_FALSE(masked.IsEmpty());
  // Wide letters and one with a descender replace three narrow ones; the equal bounds show that
  // neither width nor height gives the text away.
  edit().SetText(L"WMg");
  EXPECT_EQ(Painted(), masked);
  EXPECT_EQ(edit().GetText(), "WMg");
}

TEST_F(RichEditViewTest, AutoSizeFollowsTheText) {
  OpenEdit(R"(width="auto" height="auto" text="ab ab")");
  const ui::Size line = edit().GetPos().GetSize();
  EXPECT_NEAR(line.cx, Painted().right, 4);
  EXPECT_NEAR(line.cy, Painted().bottom, 7);
  edit().SetText(L"ab ab\rab ab");
  edit().SetAttribute(L"padding", L"1,2,3,4");
  Settle();
  // The second line doubles the height. The padding adds 1 + 3 = 4 to the width and 2 + 4 = 6 to
  // the height.
  EXPECT_EQ(edit().GetPos().GetSize(), (ui::Size{line.cx + 4, 2 * line.cy + 6}));

  OpenEdit(R"(width="auto" height="auto" text="ab ab" align="hcenter")");
  EXPECT_EQ(edit().GetPos().GetSize(), line);

  // A width of 24 has room for one "ab", so the three words take three lines.
  OpenEdit(R"(width="24" height="auto" text="ab ab ab")");
  EXPECT_EQ(edit().GetPos().Height(), 3 * line.cy);
}

TEST_F(RichEditViewTest, LineSpacingReachesTheTextServices) {
  PARAFORMAT2 format{};
  // The text services tell PARAFORMAT2 from the shorter PARAFORMAT by this size, so it must be set
  // before the message is sent.
  format.cbSize = sizeof(format);
  OpenEdit(R"(linespace="600")").TxSendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format), nullptr);
  EXPECT_EQ(format.dyLineSpacing, 600);
}

TEST_F(RichEditViewTest, LongTextScrollsAndShortTextDropsTheBar) {
  OpenFocused(R"(vscrollbar="true" autovscroll="true" caretcolor="none")");
  EXPECT_EQ(edit().GetScrollRange().cy, 0);
  // Thirty breaks after the H make 31 lines, of which the first alone has ink. Once that line is
  // scrolled away, the picture is empty.
  edit().SetText(L"H" + std::wstring(30, L'\r'));
  Settle();
  const int range = edit().GetScrollRange().cy;
  ASSERT_GT(range, 300);
  EXPECT_EQ(edit().GetVerticalScrollBar()->GetPos(), (ui::Rect{184, 0, 200, 100}));

  edit().HomeUp();
  const ui::Rect first_line = Painted();
  EXPECT_FALSE(first_line.IsEmpty());
  edit().SetScrollPosY(2);
  EXPECT_EQ(Painted(), first_line.Translated({0, -2}));
  Wheel({50, 50}, -1);
  // The wheel scrolls gradually, and one notch adds WHEEL_DELTA, 120, to the 2 already scrolled.
  Advance(1s);
  EXPECT_EQ(edit().GetScrollPos().y, 2 + WHEEL_DELTA);
  EXPECT_TRUE(Painted().IsEmpty());
  PressKey(VK_END, VK_CONTROL);
  EXPECT_EQ(edit().GetScrollPos().y, range);

  edit().SetText(L"H");
  EXPECT_EQ(Painted(), first_line);
  EXPECT_EQ(edit().GetScrollRange().cy, 0);
  EXPECT_FALSE(edit().GetVerticalScrollBar()->IsVisible());
}

TEST_F(RichEditViewTest, WideTextScrollsSidewaysUnderChildrenThatStay) {
  OpenContent(R"(<Box><RichEdit name="edit" hscrollbar="true" autohscroll="true">
      <Control float="true" width="10" height="10" margin="100,50,0,0" bkcolor="red"/></RichEdit></Box>)");
  // The leading spaces leave the first H room to move left by 3 without being cut off, and the
  // last H makes the line wide.
  edit().SetText(L"  H" + std::wstring(200, L' ') + L"H");
  Settle();
  ASSERT_GT(edit().GetScrollRange().cx, 100);
  EXPECT_EQ(edit().GetHorizontalScrollBar()->GetPos(), (ui::Rect{0, 84, 200, 100}));
  edit().HomeLeft();
  const int left = Painted().left;
  edit().SetScrollPosX(3);
  EXPECT_EQ(Painted().left, left - 3);
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (ui::Rect{100, 50, 110, 60}));
}

TEST_F(RichEditViewTest, LongLineScrollsToKeepTheCaretInView) {
  OpenFocused(R"(multiline="false" autohscroll="true" width="60" caretcolor="red" align="vcenter")");
  Type(L"01234567890123456789");
  // The caret may lie between 29 and 61, near the right edge of the 60 wide field. The limit on
  // the height below shows that the text stayed on one line.
  EXPECT_NEAR(BoundsOfColor(Picture(), kRed).right, 45, 16);
  EXPECT_LE(Painted().right, 61);
  EXPECT_LT(Painted().Height(), 25);
}

}  // namespace
}  // namespace test
