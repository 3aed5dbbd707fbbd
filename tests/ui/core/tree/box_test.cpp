// A box's children: ownership, order, searching, and layout requests in a window.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"
#include "ui/core/global_manager.h"

namespace ui {
namespace {

using test::AddChild;
using test::MakeControl;

// FindSelectable looks for list elements, and a plain Control is not one.
class ListElement : public Control {
 public:
  bool IsListElement() const override { return true; }
};

class InitCounter : public Control {
 public:
  void OnInit() override { ++inits; }

  int inits = 0;
};

// Reports a fixed scroll of 500 downwards, so the tests can check shifted coordinates without a
// real scroll bar.
class ScrolledBox : public Box {
 public:
  ScrollState GetScrollState() const override { return {.vertical = true, .position = {0, 500}}; }
};

// The callback turns every control down, so the search runs through to the end and the string
// shows the full visiting order.
std::wstring VisitNames(Control& control, const FindOptions& options = {}) {
  std::wstring names;
  control.FindControl(
      [&](Control* visited) {
        names += visited->GetName();
        return false;
      },
      options);
  return names;
}

// Accepting the first control offered makes the answer the topmost visible one under the point, or
// null if there is none.
Control* HitTest(Control& control, Point point) {
  return control.FindControl([](Control*) { return true; }, {.visibleOnly = true, .topFirst = true, .hitPoint = point});
}

class BoxTest : public test::TreeTest {
 protected:
  // Clears the pending paint area, so that the next GetDirtyRect shows just what was invalidated
  // in between.
  void ValidateWindow() { ValidateRect(hwnd(), nullptr); }
  // Asking for the update area does not clear it, and it comes back as one rectangle around all
  // invalid parts.
  Rect GetDirtyRect() {
    RECT rect{};
    GetUpdateRect(hwnd(), &rect, FALSE);
    return FromNative(rect);
  }
};

TEST_F(BoxTest, KeepsItsOrderAndRefusesStrangers) {
  Box box;
  Control* a = AddChild(box, L"name='a'");
  Control* b = AddChild(box, L"name='b'");
  Control stranger;
  auto c = MakeControl(L"name='c'");
  // With two children the valid places are 0 to 2. A refused child stays with the caller, which is
  // why the same pointer can be offered three times.
  EXPECT_FALSE(box.AddAt(std::move(c), 3));
  EXPECT_FALSE(box.AddAt(std::move(c), -1));
  EXPECT_TRUE(box.AddAt(std::move(c), 1));
  EXPECT_EQ(VisitNames(box), L"acb");
  // Moving a to the end turns acb into cba, and the swap then gives cab.
  EXPECT_TRUE(box.SetItemIndex(a, 2));
  box.SwapChild(a, b);
  EXPECT_EQ(VisitNames(box), L"cab");

  // From here to the removal of c, every call gets a null pointer, a stranger or a bad index and
  // must leave the order as it is.
  box.SwapChild(a, &stranger);
  EXPECT_FALSE(box.Add(nullptr));
  EXPECT_FALSE(box.SetItemIndex(a, 3));
  EXPECT_FALSE(box.SetItemIndex(&stranger, 0));
  EXPECT_FALSE(box.Remove(&stranger));
  EXPECT_FALSE(box.RemoveAt(-1));
  EXPECT_EQ(box.Detach(&stranger), nullptr);
  EXPECT_TRUE(box.RemoveAt(0));
  EXPECT_EQ(VisitNames(box), L"ab");
}

TEST_F(BoxTest, JoiningAWindowInitialisesAndNamesTheSubtree) {
  auto panel = MakeControl<Box>();
  InitCounter* leaf = AddChild<InitCounter>(*AddChild<Box>(*panel), L"name='leaf'");
  EXPECT_EQ(leaf->inits, 0);
  OpenRoot().Add(std::move(panel));
  // The leaf sits two levels below the box that is added, so both the one initialisation and the
  // name lookup show that joining a window reaches the whole subtree.
  EXPECT_EQ(leaf->inits, 1);
  EXPECT_EQ(window().FindControl(L"leaf"), leaf);

  window().AddClass(L"both", L"alpha='1'");
  window().AddClass(L"own", L"width='2'");
  // Both the window and the global table now define this class. The global one wins: the height
  // becomes 3 and the alpha stays at 255. The other class is found in the window, since the global
  // table lacks it.
  GlobalManager::AddClass(L"both", L"height='3'");
  leaf->SetClass(L"both own");
  EXPECT_EQ(leaf->GetFixedSize(), (Size{2, 3}));
  EXPECT_EQ(leaf->GetAlpha(), 255);
}

TEST_F(BoxTest, RemovedChildrenLiveUntilTheCleanUpMessage) {
  Box& box = OpenRoot();
  Control* child = AddChild(box, L"name='child'");
  // The token expires together with the child, so its lifetime can be checked without touching the
  // child itself.
  const LifeToken delayed = child->GetWeakFlag();
  box.RemoveAll();
  ASSERT_FALSE(delayed.expired());
  // The child has already lost its parent, but the pointer is still good because destruction waits
  // for a message that Settle handles. With the delay switched off, removal destroys at once.
  EXPECT_EQ(child->GetParent(), nullptr);
  Settle();
  EXPECT_TRUE(delayed.expired());
  EXPECT_EQ(window().FindControl(L"child"), nullptr);

  box.SetDelayedDestroy(false);
  const LifeToken immediate = AddChild(box)->GetWeakFlag();
  box.RemoveAt(0);
  EXPECT_TRUE(immediate.expired());
}

TEST_F(BoxTest, ADetachedChildKeepsNothingOfItsBox) {
  Box* hidden = AddChild<Box>(OpenRoot(), L"visible='false'");
  Control* child = AddChild(*hidden);
  EXPECT_FALSE(child->IsVisible());
  const std::unique_ptr<Control> detached = hidden->Detach(child);
  EXPECT_EQ(detached.get(), child);
  EXPECT_EQ(child->GetParent(), nullptr);
  // The child was hidden through its box alone, so it is visible again once it is out. Taking it
  // out must also leave the box's own setting for destroying children untouched.
  EXPECT_TRUE(child->IsVisible());
  EXPECT_TRUE(hidden->IsAutoDestroy());
}

TEST_F(BoxTest, VisibilityAndEnabledStateReachDescendants) {
  Box box;
  Box* inner = AddChild<Box>(box);
  Control* shown = AddChild(*inner);
  Control* hidden = AddChild(*inner, L"visible='false'");
  box.SetVisible(false);
  EXPECT_FALSE(shown->IsVisible());
  box.SetVisible(true);
  EXPECT_TRUE(shown->IsVisible());
  // A child that is hidden by its own attribute stays hidden when the boxes above it are shown
  // again.
  EXPECT_FALSE(hidden->IsVisible());
  box.SetEnabled(false);
  EXPECT_EQ(shown->GetState(), ControlStateType::kDisabled);
}

TEST_F(BoxTest, SearchOrderAndFilters) {
  const auto box = MakeControl<Box>(L"name='R'");
  AddChild(*box, L"name='a' visible='false'");
  Box* inner = AddChild<Box>(*box, L"name='B' enabled='false' mousechild='false'");
  AddChild(*inner, L"name='c'");
  AddChild(*box, L"name='d'");
  // By default children come before their parent. Going from the top reverses the siblings. A
  // control that fails a filter takes its subtree along: B is disabled, so its child c is missing
  // from the last result as well.
  EXPECT_EQ(VisitNames(*box), L"acBdR");
  EXPECT_EQ(VisitNames(*box, {.parentFirst = true}), L"RaBcd");
  EXPECT_EQ(VisitNames(*box, {.visibleOnly = true, .topFirst = true}), L"dcBR");
  EXPECT_EQ(VisitNames(*box, {.enabledOnly = true}), L"adR");
}

TEST_F(BoxTest, HitTest) {
  const auto box = MakeControl<Box>(L"padding='10,10,10,10'");
  // The negative margin pulls this control over the box's left padding, so its rectangle starts at
  // 0 although the content area starts at 10. At {5, 15} the box still answers.
  Control* lower = AddChild(*box, L"margin='-10,0,0,0'");
  Control* upper = AddChild(*box, L"width='20' height='20'");
  // A float child is not cut off by the padding: this one covers 0 to 5 in the corner and is found
  // there.
  Control* badge = AddChild(*box, L"float='true' width='5' height='5' margin='-10,-10,0,0'");
  // The last child lies on top and fills the content area, but takes no mouse, so the hit test has
  // to look through it.
  AddChild(*box, L"mouse='false'");
  box->SetPos({0, 0, 100, 100});
  EXPECT_EQ(HitTest(*box, {15, 15}), upper);
  EXPECT_EQ(HitTest(*box, {30, 15}), lower);
  EXPECT_EQ(HitTest(*box, {5, 15}), box.get()) << "the padding is the box's";
  EXPECT_EQ(HitTest(*box, {2, 2}), badge);
  // The right edge no longer belongs to the box: it covers 0 to 99.
  EXPECT_EQ(HitTest(*box, {100, 15}), nullptr);
  box->SetMouseChildEnabled(false);
  EXPECT_EQ(HitTest(*box, {15, 15}), box.get());
}

TEST_F(BoxTest, ScrollingMovesDescendantsButNotFloatChildren) {
  ScrolledBox* list = AddChild<ScrolledBox>(OpenRoot());
  // The parent lies at 520 to 550 in the layout and appears 500 higher, at 20 to 50. The float
  // child next to it does not scroll, so it and its own child are found where the layout put them.
  Control* leaf = AddChild(*AddChild<Box>(*list, L"margin='0,520,0,0' height='30'"), L"width='10'");
  Control* pinned = AddChild(*AddChild<Box>(*list, L"float='true' width='10' height='10'"));
  Settle();
  EXPECT_EQ(HitTest(root(), {5, 25}), leaf);
  EXPECT_TRUE(leaf->IsPointInside({5, 25}));
  EXPECT_EQ(HitTest(root(), {5, 5}), pinned);
  EXPECT_TRUE(pinned->IsPointInside({5, 5}));
  EXPECT_TRUE(pinned->GetParent()->IsPointInside({5, 5}));

  ValidateWindow();
  leaf->Invalidate();
  EXPECT_EQ(GetDirtyRect(), (Rect{0, 20, 10, 50}));
  ValidateWindow();
  // The new rectangle runs on to 900 but is cut at the parent's edge, 550, which is 50 on the
  // screen. The dirty area joins the old place, x 0 to 10, with the new one, x 20 to 30.
  leaf->SetPos({20, 520, 30, 900});
  EXPECT_EQ(GetDirtyRect(), (Rect{0, 20, 30, 50})) << "old and new place, within the parent";
}

TEST_F(BoxTest, FindSelectableSkipsWhatCannotBeChosen) {
  Box box;
  EXPECT_EQ(box.FindSelectable(0), -1);
  AddChild(box);
  AddChild<ListElement>(box, L"enabled='false'");
  AddChild<ListElement>(box);
  AddChild<ListElement>(box, L"visible='false'");
  // Of the four children just index 2 will do; the others are a plain control, a disabled and a
  // hidden element. A start outside the list is moved to its nearer end.
  EXPECT_EQ(box.FindSelectable(-7), 2);
  EXPECT_EQ(box.FindSelectable(3), -1);
  EXPECT_EQ(box.FindSelectable(99, /*forward=*/false), 2);
  // Nothing suits at 1 or 0, so the backward search turns round and finds 2. The forward search
  // has no such second try: from 3 it gives -1.
  EXPECT_EQ(box.FindSelectable(1, /*forward=*/false), 2);
}

TEST_F(BoxTest, AChangeOfSizeClimbsThroughAutoSizedBoxesOnly) {
  VBox* column = AddChild<VBox>(OpenRoot(), L"width='50' height='80'");
  Box* wrapper = AddChild<Box>(*column, L"height='auto'");
  Control* growing = AddChild(*AddChild<Box>(*wrapper, L"height='auto'"), L"height='10'");
  Control* next = AddChild(*column, L"height='5'");
  Settle();
  ASSERT_EQ(next->GetPos().top, 10);

  growing->SetFixedHeight(30);
  // The request passes the two auto-sized boxes and stops at the column, whose size is fixed and
  // cannot change with its content. The root therefore needs no new layout.
  EXPECT_TRUE(column->IsArranged());
  EXPECT_FALSE(root().IsArranged());
  EXPECT_EQ(next->GetPos().top, 10) << "layout waits for the paint";
  Settle();
  EXPECT_EQ(next->GetPos().top, 30);
}

TEST_F(BoxTest, ResizeIsReportedOnceForEachChange) {
  Control* control = AddChild(OpenRoot());
  int resizes = 0;
  control->AddHandler(EventType::Resize, [&](EventArgs*) {
    // The handler moves the control again from inside its own event. That change raises no further
    // Resize, so the count stays at 2 and the handler does not call itself without end.
    if (++resizes == 2) control->SetPos({1, 1, 2, 2});
    return true;
  });
  // The right edge lies left of the left edge, so it is moved up to 30 and the width becomes 0.
  // Setting the same rectangle again is no change and raises nothing.
  control->SetPos({30, 0, 20, 10});
  control->SetPos({30, 0, 20, 10});
  EXPECT_EQ(control->GetPos(), (Rect{30, 0, 30, 10}));
  EXPECT_EQ(resizes, 1);
  control->SetPos({0, 0, 5, 5});
  EXPECT_EQ(resizes, 2);
}

TEST_F(BoxTest, AResizeHandlerMayRebuildOrDestroyTheBox) {
  // With the delay off, removed controls die at once, so the handlers below really destroy
  // controls that are still in use further up the call stack.
  OpenRoot().SetDelayedDestroy(false);
  VBox* column = AddChild<VBox>(root());
  column->SetDelayedDestroy(false);
  Control* first = AddChild(*column);
  AddChild(*column);
  first->AddHandler(EventType::Resize, [&](EventArgs*) {
    // This runs while the column is placing its children. It destroys all of them, including the
    // one whose event is running, and puts ten new ones in their place.
    column->RemoveAll();
    for (int i = 0; i < 10; ++i) AddChild(*column);
    return true;
  });
  column->SetPos({0, 0, 10, 100});
  ASSERT_EQ(column->GetCount(), 10);

  column->GetItemAt(0)->AddHandler(EventType::Resize, [&](EventArgs*) { return root().Remove(column); });
  // The rectangle is the same as before, but the new children still have to be placed. The first
  // one's Resize destroys the column in the middle of that, so the pointer must not be used after
  // this line.
  column->SetPos({0, 0, 10, 100});
  EXPECT_EQ(root().GetCount(), 0);
}

}  // namespace
}  // namespace ui
