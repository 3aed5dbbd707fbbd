// Buttons, check boxes and options under the mouse and the keyboard.
#include "ui/controls/option.h"
#include "watched_controls.h"

namespace test {
namespace {

using ButtonTest = WatchedControlsTest;

TEST_F(ButtonTest, ClicksByMouseSpaceAndEnter) {
  for (const std::string element : {"Button", "ButtonBox"}) {
    OpenWatched("<Box><" + element + R"( name="b" width="50" height="50"/></Box>)");
    Click(L"b");
    PressKey(VK_SPACE);
    PressKey(VK_RETURN);
    EXPECT_EQ(log_.Take(), "b:click b:click b:click");

    // None of these may click: a letter key, a release outside the button, a key when it takes
    // none, and a disabled button.
    PressKey('A');
    Drag({25, 25}, {150, 25});
    Find(L"b").SetKeyboardEnabled(false);
    PressKey(VK_SPACE);
    Find(L"b").SetEnabled(false);
    Click(L"b");
    EXPECT_EQ(log_.Take(), "");
  }
}

TEST_F(ButtonTest, TabSkipsButtonsThatTakeNoKeysAndTheMenuNeverClimbs) {
  OpenWatched(R"(<HBox name="row" menu="true"><ButtonBox name="a"/><ButtonBox keyboard="false"/>
                   <ButtonBox name="through" mouse="false" enabled="false"/><ButtonBox name="d" menu="true"/></HBox>)");
  Find(L"a").SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(window().GetFocusControl(), &Find(L"d"));
  // "a" has no menu and does not pass the request to the row. "through" lets the mouse pass, so
  // there the row itself is hit and reports.
  for (const wchar_t* name : {L"a", L"d", L"through"}) RightClick(CenterOf(name));
  EXPECT_EQ(log_.Take(), "d:menu row:menu");
}

TEST_F(ButtonTest, CheckBoxTogglesAndAnnouncesOnlyChanges) {
  OpenWatched(R"(<Box><CheckBoxBox name="c" selected="true"/></Box>)");
  auto& box = Find<ui::CheckBoxBox>(L"c");
  Click(L"c");
  EXPECT_FALSE(box.IsSelected());
  PressKey(VK_SPACE);
  box.Selected(true, /*trigger=*/true);
  // Without the trigger the box changes silently. The call before it asks for an event but changes
  // nothing, so neither shows in the log.
  box.Selected(false);
  EXPECT_EQ(log_.Take(), "c:unselect c:select");

  // Detach hands over ownership and nobody keeps the result, so the box is destroyed inside its
  // own handler. The click must survive that.
  box.AddHandler(ui::EventType::Select, [&](ui::EventArgs*) { return box.GetParent()->Detach(&box) != nullptr; });
  Click(L"c");
  EXPECT_EQ(window().FindControl(L"c"), nullptr);
}

TEST_F(ButtonTest, ASelectedCheckBoxHasALookOfItsOwn) {
  AddFile("test/off.png", MakePng({30, 20}, kRed));
  AddFile("test/on.png", MakePng({40, 20}, kGreen));
  AddGlobals(R"(<Font id="big" name="system" size="60" bold="true"/>)");
  OpenContent(R"(<VBox><CheckBox name="pictured" normalimage="off.png" selectednormalimage="on.png"
                                 selectedforedisabledimage="off.png"/>
                       <CheckBox name="sized" selectedhotimage="on.png"/>
                       <CheckBox name="plain" text="H" font="big" selectednormalcolor="white" selectedtextcolor="blue"
                                 disabledtextcolor="black" selected="true"/></VBox>)",
              {200, 200});
  // An image for one state is enough to give the box its size, even while another state shows.
  EXPECT_EQ(Find(L"sized").GetPos().GetSize(), (ui::Size{40, 20}));
  EXPECT_EQ(BoundsOfColor(Picture(), kRed), (ui::Rect{0, 0, 30, 20}));
  Click(L"pictured");
  EXPECT_EQ(Pixel(5, 5), kGreen);
  Find(L"pictured").SetEnabled(false);
  // The box is still selected, so this red comes from its image for selected and disabled, not
  // from the normal one.
  EXPECT_EQ(Pixel(5, 5), kRed);

  // The selected colour fills the whole box, and the text inside does not shrink the bounds.
  EXPECT_EQ(BoundsOfColor(Picture(), kWhite), Find(L"plain").GetPos());
  EXPECT_TRUE(Shows(kBlue));
  Find(L"plain").SetEnabled(false);
  EXPECT_FALSE(Shows(kBlue));
  EXPECT_TRUE(Shows(kBlack));
}

class OptionTest : public WatchedControlsTest {
 protected:
  // Group "g" holds a, b and c in this order, with a selected. x is alone in its group, and the
  // tests move options between the two.
  OptionTest() {
    OpenWatched(R"(<HBox name="row"><OptionBox name="a" group="g" selected="true"/><OptionBox name="b" group="g"/>
                     <Option name="c" group="g" width="50" height="50"/><OptionBox name="x" group="other"/></HBox>)");
  }

  ui::OptionBox& Get(std::wstring_view name) { return Find<ui::OptionBox>(name); }
  void On(std::wstring_view name, ui::EventType type, std::function<void()> action) {
    Find(name).AddHandler(type, [action](ui::EventArgs*) {
      action();
      return true;
    });
  }
  // The detached control is dropped at once, which destroys it.
  void Destroy(std::wstring_view name) { Find<ui::Box>(L"row").Detach(&Find(name)); }
};

TEST_F(OptionTest, SelectingDeselectsTheGroupInOrder) {
  Click(L"b");
  // The others are told first, in group order, and c reports although it was not selected. The
  // second click shows that an option already selected goes through it all again.
  EXPECT_EQ(log_.Take(), "b:click a:unselect c:unselect b:select");
  Click(L"b");
  EXPECT_EQ(log_.Take(), "b:click a:unselect c:unselect b:select");
  EXPECT_FALSE(Get(L"a").IsSelected());
  Get(L"a").Selected(true);
  // Selected by code, a does not announce itself, but the others still report.
  EXPECT_EQ(log_.Take(), "b:unselect c:unselect");

  Get(L"a").SetGroup(L"other");
  // A selected option that joins a group takes over there, so x yields to it.
  EXPECT_EQ(log_.Take(), "x:unselect a:select");
  Get(L"b").SetGroup(L"");
  Click(L"c");
  // Leaving the group deselects b before the click. c is then alone in it and has nobody to
  // deselect.
  EXPECT_EQ(log_.Take(), "b:unselect c:click c:select");
}

TEST_F(OptionTest, AClickHandlerCanPreventTheSelection) {
  On(L"b", ui::EventType::Click, [&] { Get(L"b").SetEnabled(false); });
  On(L"c", ui::EventType::Click, [&] { Destroy(L"c"); });
  Click(L"b");
  Click(L"c");
  // c is gone before the log's handler gets its turn, so not even its click is written down.
  EXPECT_EQ(log_.Take(), "b:click");
  EXPECT_TRUE(Get(L"a").IsSelected());
}

TEST_F(OptionTest, HandlersMayDestroyAndRegroupDuringASelection) {
  Get(L"x").SetGroup(L"g");
  // Runs while b's click is still going through the group. Take removes the click and what
  // regrouping x reports, so the check below sees only what follows: neither c nor x is told any
  // more.
  On(L"a", ui::EventType::Unselect, [&] {
    Destroy(L"c");
    Get(L"x").SetGroup(L"");
    log_.Take();
  });
  Click(L"b");
  EXPECT_EQ(log_.Take(), "a:unselect b:select");

  // Now the option being selected vanishes halfway. No select follows, and the group keeps only b.
  On(L"b", ui::EventType::Unselect, [&] { Destroy(L"a"); });
  Click(L"a");
  EXPECT_EQ(log_.Take(), "a:click b:unselect");
  EXPECT_EQ(*window().GetOptionGroup(L"g"), std::vector{&Find(L"b")});
}

TEST_F(OptionTest, AnOptionThatMovesToAnotherWindowChangesGroups) {
  ui::OptionBox& stays = Get(L"a");
  // Kept by reference, because OpenWatched makes the second window the current one.
  ui::Window& first = window();
  std::unique_ptr<ui::Control> moves = Find<ui::Box>(L"row").Detach(&Get(L"b"));
  OpenWatched(R"(<HBox name="row"><OptionBox name="y" group="g"/></HBox>)");
  Find<ui::Box>(L"row").Add(std::move(moves));
  // The added option needs a layout before Click can ask where its middle is.
  Settle();
  Click(L"b");
  EXPECT_EQ(log_.Take(), "b:click y:unselect b:select");
  // Groups belong to a window: the click deselects y, which shares the name "g" there, but not a.
  // The first window's group is left with a and c.
  EXPECT_TRUE(stays.IsSelected());
  EXPECT_EQ(first.GetOptionGroup(L"g")->size(), 2u);
}

}  // namespace
}  // namespace test
