// Tab boxes and child boxes in a real window.
#include "ui/core/tab_box.h"

#include "support/ui/event_log.h"
#include "support/ui/ui_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// The three pages have indexes 0 to 2 and one colour each, so a pixel count tells which page is
// showing.
class TabBoxTest : public UiTest {
 protected:
  // The second string lands inside the tag of the red page, so a test can change that page's
  // attributes, for instance to hide it.
  ui::TabBox& OpenTabs(const std::string& attributes, const std::string& first_page = "") {
    OpenContent(R"(<Box><TabBox name="tabs" )" + attributes + R"(><Box name="red" bkcolor="red" )" + first_page +
                R"(/><Box name="green" bkcolor="green"/><Box name="blue" bkcolor="blue"/></TabBox></Box>)");
    return Find<ui::TabBox>(L"tabs");
  }

  // Picture and hit test are checked together, since a hidden page could still catch the mouse, or
  // a page could take the mouse without being painted. The colour has to fill the whole area of
  // 200 x 100.
  void ExpectOnly(const wchar_t* page, ui::Color color) {
    EXPECT_EQ(CountPixels(Picture(), color), 200 * 100) << page;
    EXPECT_EQ(window().FindControl(ui::Point{50, 50}), &Find(page)) << page;
  }
};

TEST_F(TabBoxTest, StartsWithTheChosenOrFirstVisiblePage) {
  OpenTabs("");
  ExpectOnly(L"red", kRed);
  OpenTabs(R"(selectedid="1")");
  ExpectOnly(L"green", kGreen);
  // The first page is hidden, so the next one is chosen. The clock does not move before the check:
  // the starting page appears without a slide even when fadeswitch is on.
  OpenTabs(R"(fadeswitch="true")", R"(visible="false")");
  ExpectOnly(L"green", kGreen);
  // Here the tab box itself is hidden, not a page. Its first page must be there once the box is
  // shown.
  OpenTabs(R"(visible="false")").SetVisible(true);
  ExpectOnly(L"red", kRed);
}

TEST_F(TabBoxTest, OnlyAChangeIsAnnounced) {
  EventLog log;
  ui::TabBox& tabs = OpenTabs("");
  log.Watch(tabs);
  EXPECT_TRUE(tabs.SelectItem(2));
  // Selecting the current page succeeds but is not an event. An index outside 0 to 2 fails and
  // leaves the selection alone. The one log entry gives the new index first and the old one
  // second.
  EXPECT_TRUE(tabs.SelectItem(2));
  EXPECT_FALSE(tabs.SelectItem(3));
  EXPECT_FALSE(tabs.SelectItem(-1));
  EXPECT_EQ(log.Take(), "tabs:select(2,0)");
  ExpectOnly(L"blue", kBlue);
}

TEST_F(TabBoxTest, ShowingAPageLeavesTheFocusWithAnotherWindow) {
  OpenContent(R"(<HBox><Control name="stop"/><TabBox name="tabs"><Box/><Box/></TabBox></HBox>)");
  ui::TabBox& tabs = Find<ui::TabBox>(L"tabs");
  const ui::Control& stop = Find(L"stop");
  // This opens a second window while the controls of the first are still in use through the
  // references above. From here on hwnd() is the second window, which gets the focus before a page
  // changes in the first.
  OpenContent("<Box/>");
  ::SetFocus(hwnd());

  tabs.SelectItem(1);
  Settle();
  EXPECT_EQ(::GetFocus(), hwnd());
  EXPECT_EQ(stop.GetState(), ui::ControlStateType::kNormal);
}

TEST_F(TabBoxTest, TheCurrentPageSurvivesInsertionAndRemoval) {
  ui::TabBox& tabs = OpenTabs(R"(selectedid="1")");
  // The selection belongs to the page, not to the number: a page put in front moves green from 1
  // to 2, and removing it moves green back. A removal that fails changes nothing.
  tabs.AddAt(std::make_unique<ui::Box>(), 0);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  ExpectOnly(L"green", kGreen);
  tabs.RemoveAt(0);
  EXPECT_FALSE(tabs.RemoveAt(7));
  EXPECT_EQ(tabs.GetCurSel(), 1);
  // This removes the current page itself, and the page before it takes over. With no pages left
  // the selection is -1.
  tabs.RemoveAt(1);
  ExpectOnly(L"red", kRed);
  tabs.RemoveAll();
  EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(TabBoxTest, PagesSlideSideBySide) {
  ui::TabBox& tabs = OpenTabs(R"(fadeswitch="true")");
  // The page with the lower index is always on the left. Going from 0 to 2, blue comes in from the
  // right; going back, red comes in from the left. So the same two pixels hold halfway through
  // both slides, and green, which lies between them, is not seen.
  for (const int index : {2, 0}) {
    tabs.SelectItem(index);
    Advance(64ms);
    EXPECT_EQ(Pixel(0, 50), kRed);
    EXPECT_EQ(Pixel(199, 50), kBlue);
    Advance(kAnimationTime);
  }
  ExpectOnly(L"red", kRed);
}

TEST_F(TabBoxTest, ASlideEndsWellWhateverHappensMeanwhile) {
  ui::TabBox& tabs = OpenTabs(R"(fadeswitch="true" selectedid="1")");
  tabs.SelectItem(2);
  // Removing red during the slide shifts blue from 2 to 1, and the slide must still end on blue.
  tabs.RemoveAt(0);
  Advance(kAnimationTime);
  ExpectOnly(L"blue", kBlue);

  tabs.SelectItem(0);
  Advance(64ms);
  // The slide to green is turned back towards blue before it ends, and then blue is removed while
  // it comes in. Green is the one page left and has to end up in full view.
  tabs.SelectItem(1);
  Advance(64ms);
  tabs.RemoveAt(1);
  Advance(kAnimationTime);
  ExpectOnly(L"green", kGreen);
}

using ChildBoxTest = UiTest;

TEST_F(ChildBoxTest, HoldsOneCopyOfItsFragmentOrNothing) {
  AddFile("part.xml", R"(<Window><Box name="part" bkcolor="red"/></Window>)");
  OpenContent(R"(<HBox><ChildBox name="full" xmlfile="part.xml"/>
                       <ChildBox name="empty" xmlfile="missing.xml"><Control/></ChildBox></HBox>)");
  EXPECT_EQ(Find<ui::Box>(L"full").GetCount(), 1);
  // A file that cannot be loaded leaves the box empty: even the child written between its tags is
  // not kept.
  EXPECT_EQ(Find<ui::Box>(L"empty").GetCount(), 0);
  // The box inside the fragment's Window element is what gets added. It fills its ChildBox, which
  // is half of the 200 wide row.
  EXPECT_EQ(Find(L"part").GetPos(), (ui::Rect{0, 0, 100, 100}));
}

TEST_F(ChildBoxTest, AFragmentThatMultipliesItselfComesToAnEnd) {
  std::string boxes;
  // Each copy of the fragment asks for ten more copies of the same file, so following every one
  // would never finish. The test passes if OpenContent returns with the outermost copy in place.
  for (int i = 0; i < 10; ++i) boxes += R"(<ChildBox xmlfile="loop.xml"/>)";
  AddFile("loop.xml", "<Window><Box>" + boxes + "</Box></Window>");
  OpenContent(R"(<Box><ChildBox name="loop" xmlfile="loop.xml"/></Box>)");
  EXPECT_EQ(Find<ui::Box>(L"loop").GetCount(), 1);
}

}  // namespace
}  // namespace test
