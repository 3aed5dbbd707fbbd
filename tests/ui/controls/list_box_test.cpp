// Lists: selecting with the mouse and the keys, and keeping count while elements come and go.
#include "ui/controls/list_box.h"

#include "watched_controls.h"

namespace test {
namespace {

// Drives a list with clicks, keys, the wheel and direct calls, then compares the event log, the
// scroll position and a one-line picture of the list. OpenList builds five rows of 40 in a view of
// 100, so the scroll range is 200 - 100 = 100. Describe writes the names in order and, on the way,
// checks that indexes, owner and selected flags agree with GetCurSel. The log gathers events until
// Take, so a test has to drop the ones it doesn't want before it expects an exact string.
class ListBoxTest : public WatchedControlsTest {
 protected:
  // Five elements "a" to "e", of which the window shows two and a half.
  ui::ListBox& OpenList(const std::string& attributes = "") {
    std::string skin = R"(<Box><VListBox name="list" vscrollbar="true" )" + attributes + ">";
    for (const std::string name : {"a", "b", "c", "d", "e"}) {
      skin += R"(<ListContainerElement height="40" name=")" + name + R"("/>)";
    }
    OpenWatched(skin + "</VListBox></Box>");
    return Find<ui::ListBox>(L"list");
  }

  // The names in order, the selected one in brackets. Checks the bookkeeping on the way.
  std::wstring Describe() {
    const auto& list = Find<ui::ListBox>(L"list");
    std::wstring text;
    for (int i = 0; i < list.GetCount(); ++i) {
      const ui::ListContainerElement& element = *list.GetElementAt(i);
      EXPECT_EQ(element.GetIndex(), i);
      EXPECT_EQ(element.GetOwner(), &list);
      EXPECT_EQ(element.IsSelected(), i == list.GetCurSel());
      text += element.IsSelected() ? L"[" + element.GetName() + L"]" : element.GetName();
    }
    return text;
  }
};

TEST_F(ListBoxTest, MouseAndKeysOnAnElementRaiseTheirEventsInOrder) {
  OpenList();
  Click(L"b");
  // The list event carries the new index and then the old one, -1 for none. Space on the selected
  // row raises the whole sequence again, with 1 for both.
  EXPECT_EQ(log_.Take(), "b:click b:select list:select(1,-1)");
  PressKey(VK_RETURN);
  EXPECT_EQ(log_.Take(), "b:return");
  PressKey(VK_SPACE);
  EXPECT_EQ(log_.Take(), "b:click b:unselect b:select list:select(1,1)");
  RightClick(CenterOf(L"a"));
  EXPECT_EQ(log_.Take(), "b:unselect a:select list:select(0,1) a:menu");
  // Row c spans 80 to 120, so only its upper half is in view. The first click scrolls it in before
  // the list reports the selection.
  DoubleClick({50, 90});
  EXPECT_THAT(log_.Take(),
              testing::StartsWith("c:click a:unselect c:select list:scroll list:select(2,0) c:doubleclick"));
}

TEST_F(ListBoxTest, ClicksBetweenTheElementsLeaveNothingPressed) {
  const ui::ListBox& list = OpenList(R"(childmargin="10")");
  // Row a ends at 40 and b starts at 50, so y = 45 hits the list itself in the gap.
  DoubleClick({50, 45});
  MouseLeave();
  EXPECT_EQ(log_.Take(), "");
  EXPECT_EQ(list.GetState(), ui::ControlStateType::kNormal);
}

TEST_F(ListBoxTest, KeysSkipWhatCannotBeSelectedAndScrollTheSelectionIntoView) {
  ui::ListBox& list = OpenList();
  Find(L"a").SetEnabled(false);
  Find(L"c").SetEnabled(false);
  list.SetFocus();
  // Down from b skips c and lands on d, whose bottom is at 160: 160 - 100 = 60. Up from e to d
  // doesn't scroll, as d is already in view. Home scrolls only until b's top at 40 is reached;
  // page up finds nothing selectable above b, keeps it and still scrolls to 0.
  const struct {
    int key;
    const wchar_t* state;
    int scroll;
  } kSteps[] = {{VK_UP, L"a[b]cde", 0},     {VK_DOWN, L"abc[d]e", 60}, {VK_END, L"abcd[e]", 100},
                {VK_DOWN, L"abcd[e]", 100}, {VK_UP, L"abc[d]e", 100},  {VK_HOME, L"a[b]cde", 40},
                {VK_PRIOR, L"a[b]cde", 0}};
  for (const auto& [key, state, scroll] : kSteps) {
    PressKey(key);
    EXPECT_EQ(Describe(), state);
    EXPECT_EQ(list.GetScrollPos().y, scroll) << state;
    EXPECT_EQ(window().GetFocusControl(), list.GetItemAt(list.GetCurSel()));
  }

  Find(L"e").SetEnabled(false);
  log_.Take();
  PressKey(VK_END);
  EXPECT_EQ(log_.Take(), "b:unselect");
  EXPECT_EQ(Describe(), L"abcde");
}

TEST_F(ListBoxTest, TheWheelScrollsOrSelects) {
  ui::ListBox& list = OpenList(R"(scrollselect="true")");
  // Starting without a selection, three notches down reach a, b and c, and one up returns to b.
  for (const int notches : {-1, -1, -1, 1}) Wheel({50, 50}, notches);
  EXPECT_EQ(Describe(), L"a[b]cde");

  list.SetScrollSelect(false);
  Wheel({50, 50}, -1);
  Advance(kAnimationTime);
  EXPECT_EQ(Describe(), L"a[b]cde");
  EXPECT_EQ(list.GetScrollPos().y, 100);
}

TEST_F(ListBoxTest, IndexesAndSelectionFollowChangesMadeThroughTheBox) {
  ui::ListBox& list = OpenList();
  ui::Box& box = list;
  list.SelectItem(2, /*take_focus=*/false, /*trigger=*/false);
  std::unique_ptr<ui::Control> last = box.Detach(&Find(L"e"));
  // A refused AddAt must leave the element with the caller: the next line passes the same pointer
  // again.
  EXPECT_FALSE(box.AddAt(std::move(last), 9));
  EXPECT_TRUE(box.AddAt(std::move(last), 0));
  EXPECT_EQ(Describe(), L"eab[c]d");
  // The selection belongs to the element, not to the index: c stays selected while it moves from 3
  // to 1 and back.
  box.SwapChild(&Find(L"a"), &Find(L"c"));
  EXPECT_EQ(Describe(), L"e[c]bad");
  box.SwapChild(&Find(L"a"), &Find(L"c"));
  box.SetItemIndex(&Find(L"e"), 4);
  EXPECT_EQ(Describe(), L"ab[c]de");
  box.RemoveAt(0);
  EXPECT_FALSE(box.RemoveAt(-1));
  EXPECT_FALSE(box.Remove(&list));
  EXPECT_EQ(Describe(), L"b[c]de");
  Settle();
  list.HomeUp();
  log_.Take();

  auto& removed = Find<ui::ListContainerElement>(L"c");
  // The detached element lives on in "kept". The selection passes through index 0 on its way to d,
  // which has moved up to index 1; hence b's unselect and the old index 0.
  const std::unique_ptr<ui::Control> kept = box.Detach(&removed);
  EXPECT_THAT(log_.Take(),
              testing::AllOf(testing::StartsWith("b:unselect d:select"), testing::EndsWith("list:select(1,0)")));
  EXPECT_EQ(removed.GetOwner(), nullptr);
  // An element without an owner must not reach back into its former list.
  removed.Selected(true);
  EXPECT_EQ(Describe(), L"b[d]e");

  list.SelectItem(2);
  // With the last row gone there is no successor, so the selection falls back to d.
  box.RemoveAt(2);
  EXPECT_EQ(Describe(), L"b[d]");
  box.RemoveAll();
  EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(ListBoxTest, HidingTheSelectedElementClearsTheSelection) {
  OpenList().SelectItem(1, /*take_focus=*/false, /*trigger=*/false);
  Find(L"a").SetFadeVisible(false);
  EXPECT_EQ(Describe(), L"a[b]cde");
  Find(L"b").SetFadeVisible(false);
  EXPECT_EQ(Describe(), L"abcde");
  // This is the first Take since the list opened, so it also shows that selecting with
  // trigger=false logged nothing.
  EXPECT_EQ(log_.Take(), "b:unselect");
}

TEST_F(ListBoxTest, ScrollsAnElementToTheTop) {
  ui::ListBox& list = OpenList(R"(padding="0,10,0,0" childmargin="2")");
  EXPECT_TRUE(list.ScrollItemToTopByName(L"c"));
  // Row c starts at 10 + 2 * (40 + 2) = 94. The top padding of 10 stays above it, which leaves 84.
  EXPECT_EQ(list.GetScrollPos().y, 84);
  EXPECT_EQ(list.GetTopItem(), &Find(L"c"));
  EXPECT_FALSE(list.ScrollItemToTopByName(L"list"));
  list.EnableScrollBar(false, false);
  EXPECT_FALSE(list.ScrollItemToTop(&Find(L"a")));
}

TEST_F(ListBoxTest, AnInnerListBringsItsSelectionIntoTheOuterView) {
  OpenContent(R"(<VListBox name="outer" vscrollbar="true"><Control height="300"/><ListContainerElement height="50">
      <VListBox name="inner"><ListContainerElement height="20"/></VListBox></ListContainerElement></VListBox>)");
  Find<ui::ListBox>(L"inner").SelectItem(0);
  // The inner row covers 300 to 320 of the outer content, and 320 - 100 = 220. Showing the whole
  // outer element would take 250.
  EXPECT_EQ(Find<ui::ListBox>(L"outer").GetScrollPos().y, 220);
}

TEST_F(ListBoxTest, HandlersMayChangeOrDestroyTheListDuringASelection) {
  ui::ListBox& list = OpenList();
  // The detached element is destroyed inside its own select handler, as nothing keeps the returned
  // pointer. The selection then falls on c, which has taken index 1.
  Find(L"b").AddHandler(ui::EventType::Select,
                        [&](ui::EventArgs* event) { return list.Detach(event->sender) != nullptr; });
  Click(L"b");
  EXPECT_EQ(Describe(), L"a[c]de");

  // The click on a unselects c, whose handler selects d. The nested selection wins over the one
  // that started it.
  Find(L"c").AddHandler(ui::EventType::Unselect, [&](ui::EventArgs*) { return list.SelectItem(2); });
  Click({50, 5});
  EXPECT_EQ(Describe(), L"ac[d]e");

  // This destroys the list while it is still handling the key, so afterwards only the window may
  // be asked about it; the reference "list" is dead.
  Find(L"d").AddHandler(ui::EventType::Unselect,
                        [&](ui::EventArgs*) { return list.GetParent()->Detach(&list) != nullptr; });
  PressKey(VK_UP);
  EXPECT_EQ(window().FindControl(L"list"), nullptr);
}

}  // namespace
}  // namespace test
