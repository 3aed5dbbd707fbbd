// Labels: their text, its size and its colours.
#include "ui/controls/label.h"

#include "watched_controls.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Checks how a label turns attributes into draw-text flags, picks its text, sizes itself, wraps
// and fades its colours. Style and text tests use bare labels without a window. Size tests open
// markup and go through SizeOf, which settles the layout before it measures, so a size read right
// after a change is the new one. The colour test drives the mouse and looks for the colours in the
// painted picture.
class LabelTest : public WatchedControlsTest {
 protected:
  ui::Size SizeOf(std::wstring_view name) {
    Settle();
    return Find(name).GetPos().GetSize();
  }
};

TEST_F(LabelTest, AlignmentWordsAreSubstringsAppliedInAFixedOrder) {
  // "vcenter" contains "center", so it sets DT_CENTER too, and "vcenter,right" ends up with both
  // horizontal flags. A second align replaces the first: after 'left' neither centre flag remains.
  const struct {
    const wchar_t* attributes;
    UINT style;
  } kCases[] = {
      {L"align='vcenter'", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {L"align='vcenter' align='left'", DT_SINGLELINE},
      {L"align='top right'", DT_RIGHT | DT_SINGLELINE},
      {L"align='vcenter,right'", DT_RIGHT | DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {L"singleline='false' align='hcenter,bottom'", DT_CENTER | DT_BOTTOM},
  };
  for (const auto& [attributes, style] : kCases) {
    ui::Label label;
    // Takes the end-ellipsis flag out of the result, so the table needs only alignment and
    // single-line bits; DT_NOCLIP is added in the comparison.
    label.ApplyAttributeList(L"endellipsis='false'");
    label.ApplyAttributeList(attributes);
    EXPECT_EQ(label.GetTextStyle(), style | DT_NOCLIP) << attributes;
  }
}

TEST_F(LabelTest, TheLiteralTextHidesTheIdWhichFollowsTheLanguage) {
  SetLanguageFile("STRING_GO = Go");
  ui::Label label;
  label.ApplyAttributeList(L"text='literal' textid='STRING_GO'");
  EXPECT_EQ(label.GetText(), L"literal");
  // Without clear_text the literal would go on hiding the id. The language change below never
  // touches the label, so the id must be looked up again when the text is read.
  label.SetUTF8TextId("STRING_GO", /*clear_text=*/true);
  EXPECT_EQ(label.GetText(), L"Go");
  SetLanguageFile("STRING_GO = 开始");
  EXPECT_EQ(label.GetUTF8Text(), "开始");
  label.SetTextId(L"STRING_UNKNOWN");
  EXPECT_EQ(label.GetText(), L"");
}

TEST_F(LabelTest, SizesItselfToTextPaddingAndSpacing) {
  OpenContent(R"(<Box><Label name="plain" text="abcd"/><Label name="padded" text="abcd" textpadding="1,2,3,4"/>
      <Label name="spaced" text="abcd" gradient_text="red,blue,1,1,3"/><Label name="short" text="abcd" gradient_text="red"/>
      <Label name="empty" textpadding="5,5,5,5"/><LabelBox name="box" text="abcd"/></Box>)");
  const ui::Size plain = SizeOf(L"plain");
  EXPECT_GT(plain.cx, plain.cy);
  // Padding is left, top, right, bottom: 1 + 3 widens the label by 4, 2 + 4 heightens it by 6. The
  // spacing of 3 counts once per character, 4 * 3 = 12. Without text even the padding takes no
  // room.
  EXPECT_EQ(SizeOf(L"padded"), (ui::Size{plain.cx + 4, plain.cy + 6}));
  EXPECT_EQ(SizeOf(L"spaced"), (ui::Size{plain.cx + 12, plain.cy}));
  EXPECT_EQ(SizeOf(L"short"), plain);
  EXPECT_EQ(SizeOf(L"empty"), ui::Size{});
  EXPECT_EQ(SizeOf(L"box"), (ui::Size{200, 100}));

  Find<ui::Label>(L"plain").SetText(L"abcd abcd");
  EXPECT_GT(SizeOf(L"plain").cx, plain.cx * 3 / 2);
}

TEST_F(LabelTest, WrapsAtAFixedWidthOrAtWhatTheLayoutOffers) {
  AddGlobals(R"(<Class name="long" singleline="false" text="one two three four five six"/>)");
  OpenContent(R"(<Box><Box name="room" width="80"><Label name="free" class="long"/>
      <Label name="fixed" class="long" width="80"/><Label name="offered" class="long" maxwidth="stretch"/></Box></Box>)",
              {400, 200});
  // "free" has no width limit, so it stays on one line although its parent is 80 wide; its height
  // is the unit for the others.
  const int line = SizeOf(L"free").cy;
  EXPECT_GT(SizeOf(L"fixed").cy, line * 3 / 2);
  EXPECT_EQ(SizeOf(L"offered"), SizeOf(L"fixed"));
  Find(L"room").SetFixedWidth(400);
  EXPECT_EQ(SizeOf(L"offered").cy, line);
}

TEST_F(LabelTest, TextColourFollowsTheStateAndFadesToHot) {
  AddGlobals(R"(<Font id="big" name="system" size="60" bold="true"/>)");
  OpenWatched(R"(<Box bkcolor="white"><Label name="a" text="HH" font="big" normaltextcolor="red" hottextcolor="green"
                                             disabledtextcolor="blue"/></Box>)");
  EXPECT_TRUE(Shows(kRed));
  MouseMove(CenterOf(L"a"));
  Advance(100ms);
  // 100 ms into the fade the text has a blend that is near neither end colour.
  EXPECT_FALSE(Shows(kRed) || Shows(kGreen));
  Advance(kAnimationTime);
  EXPECT_TRUE(Shows(kGreen));
  MouseDown(CenterOf(L"a"));
  EXPECT_TRUE(Shows(kGreen));
  MouseUp(CenterOf(L"a"));
  EXPECT_EQ(log_.Take(), "a:click");

  ui::Label& label = Find<ui::Label>(L"a");
  label.SetEnabled(false);
  EXPECT_TRUE(Shows(kBlue));
  // An empty disabled colour falls back to the normal red, while the label stays disabled.
  label.ApplyAttributeList(L"gradient_outline='black,black,2' disabledtextcolor=''");
  EXPECT_TRUE(Shows(kRed));
  EXPECT_TRUE(Shows(kBlack));
}

}  // namespace
}  // namespace test
