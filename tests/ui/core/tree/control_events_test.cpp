// Handlers, the way of an event through the tree, and the mouse and focus states of a control.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"

namespace ui {
namespace {

using test::AddChild;
using test::Clickable;
using test::MakeControl;
using enum ControlStateType;

// The tests send events to real controls and check the resulting control states and the string
// heard_, where handlers made by Note leave one letter each. The letters show which handlers ran
// and in what order; '!' marks one that must stay silent. heard_ starts empty for each test, so a
// loop over cases has to clear it or expect the sum.
class ControlEventsTest : public test::TreeTest {
 protected:
  // The verdict becomes the handler's return value; false ends the list that the handler stands
  // in.
  EventCallback Note(char mark, bool verdict = true) {
    return [this, mark, verdict](EventArgs*) {
      heard_ += mark;
      return verdict;
    };
  }

  std::string heard_;
};

TEST_F(ControlEventsTest, EventNamesAreExact) {
  EXPECT_EQ(GetEventTypeByName(L"mousemove"), EventType::MouseMove);
  EXPECT_EQ(GetEventTypeByName(L"all"), EventType::All);
  for (const wchar_t* name : {L"MouseMove", L" all", L"click", L""}) {
    EXPECT_EQ(GetEventTypeByName(name), EventType::Other) << name;
  }
}

// Four lists take their turn: code for the type, code for All, skin for the type, skin for All. A
// refusal skips the rest of its own list. With a refusing, b is skipped, but A still runs and
// accepts, so the skin is asked and the press goes through. With A refusing, the code's last word
// is no: x and X stay silent and the control is not pushed.
TEST_F(ControlEventsTest, TheLastListThatRanDecides) {
  // Lower case hears the type, upper case everything: a, b and A are added by code, x and X by a skin.
  const struct {
    std::string refusing, heard;
    bool pushed;
  } kCases[] = {
      {"", "abAxX", true}, {"a", "aAxX", true}, {"A", "abA", false}, {"x", "abAxX", true}, {"X", "abAxX", false}};
  for (const auto& [refusing, heard, pushed] : kCases) {
    const auto note = [&, &refusing = refusing](char mark) { return Note(mark, refusing != std::string(1, mark)); };
    Control control;
    control.AddXmlHandler(EventType::All, note('X'));
    control.AddXmlHandler(EventType::ButtonDown, note('x'));
    control.AddHandler(EventType::All, note('A'));
    control.AddHandler(EventType::ButtonDown, note('a'));
    control.AddHandler(EventType::ButtonDown, note('b'));
    control.AddHandler(EventType::ButtonUp, note('!'));
    heard_.clear();
    control.SendEvent(EventType::ButtonDown);
    EXPECT_EQ(heard_, heard) << refusing;
    EXPECT_EQ(control.GetState() == kPushed, pushed) << refusing;
  }
}

// 'y' climbs from the leaf past the box between to outer, where the KeyDown handler accepts and
// the skin's x follows. 'n' is refused there, so x is not asked again. The leaf uses up ButtonDown
// and InnerMenu itself, or more x would be heard.
TEST_F(ControlEventsTest, UnconsumedEventsClimbToBubbledHandlersOnly) {
  Box* outer = AddChild<Box>(OpenRoot());
  Control* leaf = AddChild(*AddChild<Box>(*outer));
  outer->AddHandler(EventType::All, Note('!'));
  outer->AddXmlBubbledHandler(EventType::All, Note('x'));
  outer->AddBubbledHandler(EventType::KeyDown, [&](EventArgs* event) {
    EXPECT_EQ(event->sender, leaf);
    EXPECT_EQ(event->mousePoint, (Point{3, 4}));
    heard_ += static_cast<char>(event->key);
    return event->key != L'n';
  });

  leaf->SendEvent(EventType::KeyDown, 0, 0, L'y', {3, 4});
  leaf->SendEvent(EventType::KeyDown, 0, 0, L'n', {3, 4});
  leaf->SendEvent(EventType::ButtonDown);
  leaf->SendEvent(EventType::InnerMenu);
  EXPECT_EQ(heard_, "yxn");
}

// Bubbled handlers of a box also hear events sent to the box itself, even after its own handler
// refused, and their verdict replaces the refusal. The first event gives a and no press, the
// second gives ab and a press.
TEST_F(ControlEventsTest, BubbledHandlerOverrulesTheBoxOwnRefusal) {
  Box box;
  box.AddHandler(EventType::ButtonDown, Note('a', false));
  box.SendEvent(EventType::ButtonDown);
  EXPECT_EQ(box.GetState(), kNormal);
  box.AddBubbledHandler(EventType::ButtonDown, Note('b'));
  box.SendEvent(EventType::ButtonDown);
  EXPECT_EQ(box.GetState(), kPushed);
  EXPECT_EQ(heard_, "aab");
}

TEST_F(ControlEventsTest, NothingRunsAfterAHandlerDestroyedItsControl) {
  auto box = MakeControl<Box>();
  // The captured string is too long for a small-string buffer and lives on the heap. Reading it
  // after the reset works only if the running handler outlives the control that held it.
  box->AddHandler(EventType::Click, [&, farewell = std::string(100, 'z')](EventArgs*) {
    box.reset();
    heard_ += farewell.back();
    return true;
  });
  // One silent handler for each place that could still run. The first handler returns true, so the
  // destruction, not a refusal, has to stop them.
  box->AddHandler(EventType::Click, Note('!'));
  box->AddHandler(EventType::All, Note('!'));
  box->AddXmlHandler(EventType::Click, Note('!'));
  box->AddBubbledHandler(EventType::Click, Note('!'));
  box->SendEvent(EventType::Click);
  EXPECT_EQ(heard_, "z");
}

TEST_F(ControlEventsTest, NoHandlerIsShownADestroyedSender) {
  Box& root = OpenRoot();
  Box* list = AddChild<Box>(root);
  // With the delay off, Remove destroys the child while its event is still climbing. From then on
  // event->sender dangles, so neither list's next handler nor the root's may be called.
  list->SetDelayedDestroy(false);
  list->AddBubbledHandler(EventType::Click, [&](EventArgs* event) { return list->Remove(event->sender); });
  list->AddBubbledHandler(EventType::All, Note('!'));
  root.AddBubbledHandler(EventType::Click, Note('!'));
  AddChild(*list)->SendEvent(EventType::Click);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(heard_, "");
}

// The first event is heard as b, because the three new handlers are left out of the running round.
// The second is heard as bnnn; the three that it adds in turn stay unheard.
TEST_F(ControlEventsTest, HandlersAddedDuringAnEventWaitForTheNext) {
  Control control;
  control.AddHandler(EventType::Click, [&](EventArgs*) {
    for (int i = 0; i < 3; ++i) control.AddHandler(EventType::Click, Note('n'));
    return true;
  });
  control.AddHandler(EventType::Click, Note('b'));
  control.SendEvent(EventType::Click);
  control.SendEvent(EventType::Click);
  EXPECT_EQ(heard_, "bbnnn");
}

// A path starting with a dot searches below the sender and ignores case, so both spellings reach
// 'Icon'. The bare name finds 'icon' under the root instead and leaves the alpha of 'Icon' at 1.
TEST_F(ControlEventsTest, SkinHandlersFindTheirReceiver) {
  Box& root = OpenRoot();
  Box* sender = AddChild<Box>(root);
  Control* below = AddChild(*sender, L"name='Icon'");
  Control* elsewhere = AddChild(root, L"name='icon'");
  sender->ApplyAttributeToReceiver(L"./icon", L"alpha='1'");
  sender->ApplyAttributeToReceiver(L".\\ICON", L"dataid='found'");
  sender->ApplyAttributeToReceiver(L"icon", L"alpha='2'");
  EXPECT_TRUE(sender->ApplyAttributeToReceiver(L"nobody", L"alpha='3'"));
  EXPECT_EQ(below->GetAlpha(), 1);
  EXPECT_EQ(below->GetDataId(), L"found");
  EXPECT_EQ(elsewhere->GetAlpha(), 2);
}

TEST_F(ControlEventsTest, PressAndRelease) {
  using enum EventType;
  constexpr Point kInside{5, 5};
  // The right edge of a rectangle is exclusive: for the control's {0, 0, 10, 10}, x = 10 is the
  // first column outside.
  constexpr Point kOutside{10, 5};
  // A release activates if it ends a press, lies inside and meets an enabled control. A mouse
  // click leaves the control hot, a tap leaves it normal.
  const struct {
    const char* what;
    EventType down;
    const wchar_t* meanwhile;
    EventType up;
    Point point;
    ControlStateType state;
    int activations;
  } kCases[] = {
      {"click", ButtonDown, L"", ButtonUp, kInside, kHot, 1},
      {"second click of a double click", InnerDoubleClick, L"", ButtonUp, kInside, kHot, 1},
      {"tap", PointerDown, L"", PointerUp, kInside, kNormal, 1},
      {"released outside", ButtonDown, L"", ButtonUp, kOutside, kNormal, 0},
      {"never pressed", MouseMove, L"", ButtonUp, kInside, kNormal, 0},
      {"disabled while pressed", ButtonDown, L"enabled='false'", ButtonUp, kInside, kDisabled, 0},
  };
  for (const auto& test_case : kCases) {
    SCOPED_TRACE(test_case.what);
    Clickable control;
    control.SetPos({0, 0, 10, 10});
    control.SendEvent(test_case.down);
    control.ApplyAttributeList(test_case.meanwhile);
    control.SendEvent(test_case.up, 0, 0, 0, test_case.point);
    EXPECT_EQ(control.GetState(), test_case.state);
    EXPECT_EQ(control.activations, test_case.activations);
    EXPECT_FALSE(control.IsMousePressed());
  }
}

TEST_F(ControlEventsTest, PressesThatAControlDeclinesGoToItsParent) {
  Box& root = OpenRoot();
  const struct {
    const wchar_t* attributes;
    EventType type;
    bool parent_pressed;
  } kCases[] = {{L"mouse='false'", EventType::ButtonDown, true},
                {L"receivepointer='false'", EventType::PointerDown, true},
                {L"enabled='false'", EventType::ButtonDown, false}};
  for (const auto& [attributes, type, parent_pressed] : kCases) {
    // Each case needs its own parent, since the press is not released and would show in the next
    // case. A disabled child swallows the press, so there neither of the two is pressed.
    Box* parent = AddChild<Box>(root);
    Control* child = AddChild(*parent, attributes);
    child->SendEvent(type);
    EXPECT_FALSE(child->IsMousePressed()) << attributes;
    EXPECT_EQ(parent->IsMousePressed(), parent_pressed) << attributes;
  }
}

TEST_F(ControlEventsTest, ABoxStaysHotWhileTheMouseMovesBetweenItsChildren) {
  // Two stretching children share 40 pixels, so x = 5 lies in left and x = 25 in right.
  HBox* row = AddChild<HBox>(OpenRoot(), L"width='40' height='20'");
  Control* left = AddChild(*row);
  Control* right = AddChild(*row);
  root().AddBubbledHandler(EventType::MouseLeave, Note('l'));
  Settle();

  MouseMove({5, 5});
  EXPECT_EQ(left->GetState(), kHot);
  EXPECT_EQ(row->GetState(), kHot);

  MouseMove({25, 5});
  EXPECT_EQ(left->GetState(), kNormal);
  EXPECT_EQ(right->GetState(), kHot);
  EXPECT_EQ(row->GetState(), kHot);
  // Left is no longer hot, yet no MouseLeave has climbed to the root, because the mouse is still
  // inside row.
  EXPECT_EQ(heard_, "");

  MouseMove({60, 60});
  EXPECT_EQ(row->GetState(), kNormal);
}

TEST_F(ControlEventsTest, FocusIsLostByHidingAndDespiteDisabling) {
  Box* panel = AddChild<Box>(OpenRoot());
  Control* control = AddChild(*panel);
  control->SetFocus();
  AddChild(*panel, L"nofocus='true'")->SetFocus();
  EXPECT_TRUE(control->IsFocused());
  EXPECT_EQ(control->GetState(), kHot);

  panel->SetVisible(false);
  EXPECT_EQ(window().GetFocusControl(), nullptr);
  EXPECT_FALSE(control->IsFocused());

  panel->SetVisible(true);
  control->SetFocus();
  // Losing the focus after being disabled must still clear the focus flag, but must not turn the
  // disabled state back into normal.
  control->SetEnabled(false);
  window().SetFocusControl(nullptr);
  EXPECT_FALSE(control->IsFocused());
  EXPECT_EQ(control->GetState(), kDisabled);
}

TEST_F(ControlEventsTest, MenuRequestNeedsAnEnabledMenu) {
  for (const wchar_t* attributes : {L"", L"menu='true' enabled='false'", L"menu='true'"}) {
    const auto control = MakeControl(attributes);
    control->AddHandler(EventType::All, [&](EventArgs* event) {
      // The request is sent as InnerMenu and has to arrive as Menu with both parameters kept.
      // Hearing InnerMenu itself would write '!'.
      heard_ += event->type == EventType::Menu && event->wParam == 1 && event->lParam == 2 ? 'm' : '!';
      return true;
    });
    control->SendEvent(EventType::InnerMenu, 1, 2);
    heard_ += '.';
  }
  EXPECT_EQ(heard_, "..m.");
}

// Neighbouring cases expect different shapes, so a cursor left over from the case before is
// noticed. System cursors are shared, which is why loading one again yields a handle that can be
// compared.
TEST_F(ControlEventsTest, CursorFollowsTypeAndEnabledState) {
  const struct {
    const wchar_t *attributes, *shape;
  } kCases[] = {{L"cursortype='hand' mouse='false'", IDC_HAND},
                {L"cursortype='hand' enabled='false'", IDC_ARROW},
                {L"cursortype='ibeam' enabled='false'", IDC_IBEAM},
                {L"", IDC_ARROW}};
  for (const auto& [attributes, shape] : kCases) {
    MakeControl(attributes)->SendEvent(EventType::SetCursor);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, shape)) << attributes;
  }
}

}  // namespace
}  // namespace ui
