// Attribute tables, attribute lists and the attributes of a plain control.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"
#include "support/ui/display.h"
#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"

namespace ui {
namespace {

using test::MakeControl;

// Stands on either base, as the text controls do.
template <typename Base>
class Gauge : public Base {
 public:
  // The table ties names to setters or plain fields, and the type each one takes decides how the
  // text is read. Names it does not list go to the base class. It can also name a setter of the
  // base, as opacity does.
  void SetAttribute(std::wstring_view name, std::wstring_view value) override {
    static constexpr Attribute<Gauge> kAttributes[] = {
        {L"range", &Gauge::SetRange}, {L"anchor", &Gauge::SetAnchor}, {L"unit", &Gauge::SetUnit},
        {L"step", &Gauge::step},      {L"opacity", &Base::SetAlpha},
    };
    if (!ApplyAttribute(kAttributes, *this, name, value)) Base::SetAttribute(name, value);
  }

  void SetRange(const Rect& value) { range = value; }
  void SetAnchor(Point value) { anchor = value; }
  void SetUnit(const std::wstring& value) { unit = value; }

  Rect range;
  Point anchor;
  std::wstring unit;
  // This field is set directly through the table, without a setter.
  int step = 0;
};

// Notes what the list parser passes on and applies nothing. The brackets make stray blanks in a
// name visible.
class ListRecorder : public Control {
 public:
  void SetAttribute(std::wstring_view name, std::wstring_view value) override {
    applied += L"[" + std::wstring(name) + L":" + std::wstring(value) + L"]";
  }

  std::wstring applied;
};

class ControlAttributesTest : public test::TreeTest {};

TEST_F(ControlAttributesTest, TableReadsValuesByTypeAndPassesOtherNamesOn) {
  // A missing fourth number counts as 0, a blank after a comma is skipped, and reading a number
  // stops at the first character that does not fit, so '7x' is 7. Names are matched by case:
  // 'Step' is not 'step', and its 8 is not taken.
  const auto gauge = MakeControl<Gauge<Box>>(
      L"range='1,2, 3' anchor='-4,5' unit='km' step='7x' Step='8' opacity='9' mousechild='false' name='fuel'");
  EXPECT_EQ(gauge->range, (Rect{1, 2, 3, 0}));
  EXPECT_EQ(gauge->anchor, (Point{-4, 5}));
  EXPECT_EQ(gauge->unit, L"km");
  EXPECT_EQ(gauge->step, 7);
  EXPECT_EQ(gauge->GetAlpha(), 9);
  EXPECT_FALSE(gauge->IsMouseChildEnabled());
  EXPECT_EQ(gauge->GetName(), L"fuel");
}

TEST_F(ControlAttributesTest, ListStopsAtTheFirstSyntaxError) {
  // Pairs are separated by exactly one space: a second one becomes part of the next name, and a
  // comma ends the reading. A value may hold one kind of quote inside the other, but must close
  // with the one it opened with. Whatever stood before an error has already been applied.
  const struct {
    const wchar_t *list, *applied;
  } kCases[] = {
      {L"a='1' b=\"file='x.png'\" c='' ", L"[a:1][b:file='x.png'][c:]"},
      {L"a='1',b='2'", L"[a:1]"},
      {L"a='1'  b='2'", L"[a:1][ b:2]"},
      {L"a='1' b=2 c='3'", L"[a:1]"},
      {L"a='1' b='2\"", L"[a:1]"},
      {L"a='1' b", L"[a:1]"},
      {L"a=", L""},
      {L"a='", L""},
      {L"", L""},
  };
  for (const auto& [list, applied] : kCases) EXPECT_EQ(MakeControl<ListRecorder>(list)->applied, applied) << list;
}

TEST_F(ControlAttributesTest, LengthsAreScaledButKeywordsAreNot) {
  // 144 dpi is one and a half times the base of 96, so 10 becomes 15 and 8 becomes 12. The two
  // keywords stand for special values and must come through unscaled.
  const test::ScopedDpi scale(144);
  const auto control = MakeControl(
      L"width='10' height='auto' minwidth='2' minheight='4' maxwidth='stretch' maxheight='20' margin='2,4,6,8' "
      L"renderoffset='-2,4' borderround='6,8' bordersize='2' leftbordersize='2' topbordersize='4' "
      L"rightbordersize='6' bottombordersize='8' width='-5' minwidth='-1'");
  // The negative width and minimum width at the end of the list are ignored, so the earlier 10 and
  // 2 still hold. A width of 0, used further down, is valid.
  EXPECT_EQ(control->GetFixedSize(), (Size{15, kAuto}));
  EXPECT_EQ(control->GetMinSize(), (Size{3, 6}));
  EXPECT_EQ(control->GetMaxSize(), (Size{kStretch, 30}));
  EXPECT_EQ(control->GetMargin(), (Rect{3, 6, 9, 12}));
  EXPECT_EQ(control->GetRenderOffset(), (Point{-3, 6}));
  EXPECT_EQ(control->GetBorder().round, (Size{9, 12}));
  EXPECT_EQ(control->GetBorder().size, 3);
  EXPECT_EQ(control->GetBorder().sides, (Rect{3, 6, 9, 12}));

  control->ApplyAttributeList(L"width='0' height='stretch' bordersize='4'");
  EXPECT_EQ(control->GetFixedSize(), (Size{0, kStretch}));
  // Setting the size of the whole border clears the sizes that were set for single sides, so the
  // order of these attributes matters.
  EXPECT_EQ(control->GetBorder().sides, Rect{});
  // The setter scales as well, so code passes unscaled lengths, just as the attributes do.
  control->SetToolTipWidth(100);
  EXPECT_EQ(control->GetToolTipWidth(), 150);
}

TEST_F(ControlAttributesTest, SwitchesAndKeywords) {
  const struct {
    const wchar_t* attributes;
    // Lambdas that capture nothing convert to this plain function pointer, so each row carries its
    // own check.
    bool (*holds)(Control&);
  } kCases[] = {
      {L"visible='True'", [](Control& c) { return !c.IsVisible(); }},
      {L"fadevisible='false'", [](Control& c) { return !c.IsVisible(); }},
      {L"nofocus='false'", [](Control& c) { return c.IsNoFocus(); }},
      {L"enabled=''", [](Control& c) { return !c.CanActivate() && c.GetState() == ControlStateType::kDisabled; }},
      {L"keyboard='false'", [](Control& c) { return !c.IsKeyboardEnabled() && c.IsMouseEnabled(); }},
      {L"halign='right' halign='middle'", [](Control& c) { return c.GetHorAlign() == HorAlign::kRight; }},
      {L"cursortype='ibeam' cursortype='x'", [](Control& c) { return c.GetCursorType() == CursorType::kIBeam; }},
      {L"state='hot' state='pushed'",
       [](Control& c) { return c.GetState() == ControlStateType::kPushed && c.GetHotAlpha() == 255; }},
      {L"bkcolor1=' \tred'", [](Control& c) { return c.GetBkColor() == L"red"; }},
      {L"hotcolor='red'", [](Control& c) { return c.HasHotState() && c.GetHotFadeAlpha() == 0; }},
      {L"hotimage='a.png'", [](Control& c) { return c.HasHotState() && c.GetHotFadeAlpha() == 0; }},
      {L"forehotimage='a.png'", [](Control& c) { return c.HasHotState() && c.GetHotFadeAlpha() == 0; }},
      {L"hotcolor='red' fadehot='false'", [](Control& c) { return c.HasHotState() && !c.GetHotFadeAlpha(); }},
      {L"fadealpha='true'", [](Control& c) { return c.GetAlpha() == 0; }},
      {L"fadealpha='true' fadealpha='false'", [](Control& c) { return c.GetAlpha() == 255; }},
      {L"dataid='\u00e9'", [](Control& c) { return c.GetDataIdUtf8() == "\xC3\xA9"; }},
  };
  // Each row gets a new control, so nothing carries over. A switch is on for exactly 'true':
  // 'True' hides the control and an empty value disables it. By contrast nofocus takes effect even
  // with 'false'. An unknown keyword leaves the earlier value standing, as 'middle' does after
  // 'right'.
  for (const auto& [attributes, holds] : kCases) EXPECT_TRUE(holds(*MakeControl(attributes))) << attributes;
}

TEST_F(ControlAttributesTest, ChannelOnlyEverHides) {
  // The channel is global and outlasts the controls, so the test puts it back to empty at the end.
  GlobalManager::SetChannel(L"CN");
  EXPECT_TRUE(MakeControl(L"channel='VN  CN'")->IsVisible());
  // A control is hidden if its list does not hold the current channel. Case counts, and an empty
  // list matches nothing here. A match does not show a control that is already hidden, as the last
  // entry proves.
  for (const wchar_t* list : {L"channel='VN'", L"channel='cn'", L"channel=''", L"visible='false' channel='CN'"}) {
    EXPECT_FALSE(MakeControl(list)->IsVisible()) << list;
  }
  GlobalManager::SetChannel(L"");
}

TEST_F(ControlAttributesTest, ClassesNestAndMayNameThemselves) {
  GlobalManager::AddClass(L"small", L"width='1' height='2'");
  GlobalManager::AddClass(L"wide", L"class='small' width='9'");
  // The class names itself four times. The nested use has to be cut off, yet the attributes after
  // it must still be applied, hence the alpha of 7.
  GlobalManager::AddClass(L"loop", L"class='loop loop loop loop' alpha='7'");
  // The unknown class and the double space are passed over. The nested class gives 1 x 2, and the
  // width of 9 that follows it wins.
  EXPECT_EQ(MakeControl(L"class='missing  wide'")->GetFixedSize(), (Size{9, 2}));
  // Classes apply from left to right, so the last one sets the width back to 1.
  EXPECT_EQ(MakeControl(L"class='wide small'")->GetFixedSize(), (Size{1, 2}));
  EXPECT_EQ(MakeControl(L"class='loop'")->GetAlpha(), 7);
}

TEST_F(ControlAttributesTest, ClassesThatMultiplyComeToAnEnd) {
  // Each of the 16 levels names the next one 16 times, so following every path would mean 16 to
  // the power of 16 lookups. No class repeats itself along a path, so a check for self-reference
  // alone would not end this in time.
  for (int level = 0; level < 16; ++level) {
    std::wstring names;
    for (int copy = 0; copy < 16; ++copy) names += std::to_wstring(level + 1) + L" ";
    GlobalManager::AddClass(std::to_wstring(level), L"class='" + names + L"' alpha='7'");
  }
  EXPECT_EQ(MakeControl(L"class='0'")->GetAlpha(), 7);
}

TEST_F(ControlAttributesTest, ToolTipTextWinsOverItsId) {
  SetLanguageFile("STRING_TIP = From the table\n");
  const auto control = MakeControl(L"tooltiptextid='STRING_TIP' tooltiptext='one<n>two'");
  // The text wins although the id comes first in the list, and <n> in it becomes a line break.
  // Clearing the text brings back the one found through the id.
  EXPECT_EQ(control->GetToolTipText(), L"one\r\ntwo");
  control->SetToolTipTextUtf8("");
  EXPECT_EQ(control->GetToolTipTextUtf8(), "From the table");
}

}  // namespace
}  // namespace ui
