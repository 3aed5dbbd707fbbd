// Typing, selecting and pasting in a rich edit, and the events that they raise.
#include <cstring>

#include "base/scoped_handle.h"
#include "edit_fixture.h"
#include "ui/controls/edit/clipboard.h"

namespace test {
namespace {

using enum ui::EventType;
using RichEditInputTest = EditTest;

// Sends keys, characters, mouse actions and clipboard text to a rich edit and compares its text,
// its selection and the recorded events. Opening an edit clears events_, so a loop that opens one
// per case starts each with an empty record. PutOnClipboard stores the same bytes under this
// second format too, which lets the paste test notice if the clipboard was emptied and rewritten.
constexpr UINT kOtherFormat = CF_RIFF;

void PutOnClipboard(HWND owner, const std::wstring& text) {
  ASSERT_TRUE(::OpenClipboard(owner));
  ::EmptyClipboard();
  for (const UINT format : {UINT{CF_UNICODETEXT}, kOtherFormat}) {
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    // Each format needs its own block, because SetClipboardData takes over the handle; release
    // keeps the scoped memory from freeing it as well.
    base::ScopedGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, size));
    std::memcpy(::GlobalLock(memory.get()), text.c_str(), size);
    ::GlobalUnlock(memory.get());
    ::SetClipboardData(format, memory.release());
  }
  ::CloseClipboard();
}

TEST_F(RichEditInputTest, TypesEditsAndUndoes) {
  OpenFocused("");
  Type(L"ac中");
  EXPECT_EQ(edit().GetText(), "ac中");
  EXPECT_EQ(events_, Events(3, TextChange));

  // Backspace leaves "ac", the arrow puts the caret between the letters, and b makes "abc".
  // Backspace, b and the undo report one change each, which brings three events to six; the arrow
  // reports none.
  PressKey(VK_BACK);
  PressKey(VK_LEFT);
  Type(L"b");
  EXPECT_EQ(edit().GetText(), "abc");
  PressKey('Z', VK_CONTROL);
  EXPECT_EQ(edit().GetText(), "ac");
  EXPECT_EQ(events_, Events(6, TextChange));
}

TEST_F(RichEditInputTest, SetTextReplacesEverythingAndReportsOnce) {
  // The number and readonly attributes restrict the user, not the code: "第二" is accepted in each
  // kind. Disabling the field and changing its colour must not add a second event.
  for (const char* kind : {R"(rich="true")", R"(multiline="false" number="true")", R"(readonly="true")"}) {
    SCOPED_TRACE(kind);
    OpenEdit(std::string(R"(text="first" )") + kind);
    EXPECT_EQ(edit().GetText(), "first");
    edit().SetUTF8Text("第二");
    edit().SetEnabled(false);
    edit().SetAttribute(L"disabledtextcolor", L"red");
    Settle();
    EXPECT_EQ(edit().GetText(), "第二");
    EXPECT_EQ(events_, Events{TextChange});
    edit().SetText(L"");
    EXPECT_EQ(edit().GetText(), "");
  }
}

TEST_F(RichEditInputTest, SelectsWithMouseAndKeys) {
  OpenFocused(R"(text="one two")");
  Drag({0, 8}, {190, 8});
  EXPECT_EQ(edit().GetSelectedText(), L"one two");
  DoubleClick({5, 8});
  EXPECT_THAT(edit().GetSelectedText(), testing::AnyOf(L"one", L"one "));
  // End drops the word selection, and Shift+Left then takes the last "o". Typing replaces it, so
  // "one tw" and "ice" give "one twice".
  PressKey(VK_END);
  PressKey(VK_LEFT, VK_SHIFT);
  EXPECT_EQ(edit().GetSelectedText(), L"o");
  Type(L"ice");
  EXPECT_EQ(edit().GetText(), "one twice");
}

TEST_F(RichEditInputTest, FindsTheClickedCharacterInsideAScrolledBox) {
  OpenContent(R"(<VListBox name="list" vscrollbar="true"><Control height="300"/>
      <RichEdit name="edit" height="100"/></VListBox>)");
  edit().SetText(L"one\rtwo\rthree");
  Find<ui::ScrollableBox>(L"list").SetScrollPosY(300);
  EXPECT_FALSE(PaintedBounds(Picture()).IsEmpty());
  // The edit starts 300 down in the box, so the scroll brings its top to the top of the view.
  // There y = 30 falls on the second line and x = 150 lies past its end, which puts the mark after
  // "two".
  Click({150, 30});
  Type(L"!");
  EXPECT_EQ(edit().GetText(), "one\rtwo!\rthree");
}

TEST_F(RichEditInputTest, ReadOnlyTextCanOnlyBeSelected) {
  // Both the clipboard and the typed text are a digit, so it is readonly that refuses them and not
  // number.
  PutOnClipboard(nullptr, L"1");
  OpenFocused(R"(text="one two" readonly="true" number="true")");
  Type(L"1");
  PressKey('V', VK_CONTROL);
  DoubleClick({5, 8});
  EXPECT_THAT(edit().GetSelectedText(), testing::StartsWith(L"one two"));
  PressKey(VK_DELETE);
  Click(L"other");
  EXPECT_EQ(edit().GetSelectedText(), L"");
  EXPECT_EQ(edit().GetText(), "one two");
}

TEST_F(RichEditInputTest, NumberFieldTakesOnlyDigits) {
  OpenFocused(R"(number="true" multiline="false")");
  // The letter, the hyphen, the space and the full-width digit are dropped, leaving "124" before
  // the backspace.
  Type(L"1a-2 ３4");
  PressKey(VK_BACK);
  EXPECT_EQ(edit().GetText(), "12");
}

TEST_F(RichEditInputTest, PastesAndLeavesTheClipboardAlone) {
  // A number field keeps the digits of what is pasted, so "12a3" becomes "123". With no digit at
  // all, as in "abc", the paste does nothing and even the selected "9" stays.
  const struct {
    const char* attributes;
    const wchar_t* clipboard;
    int key, modifier;
    const char* expected;
  } kCases[] = {{"", L"12a3", 'V', VK_CONTROL, "12a3"},
                {R"(number="true")", L"12a3", 'V', VK_CONTROL, "123"},
                {R"(number="true")", L"4 5", VK_INSERT, VK_SHIFT, "45"},
                {R"(number="true")", L"abc", 'V', VK_CONTROL, "9"}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.expected);
    OpenFocused(std::string(R"(text="9" )") + test.attributes);
    PutOnClipboard(hwnd(), test.clipboard);
    PressKey(VK_HOME, VK_SHIFT);
    PressKey(test.key, test.modifier);
    EXPECT_EQ(edit().GetText(), test.expected);
    EXPECT_EQ(ui::ReadClipboardText(hwnd()), test.clipboard);
    EXPECT_TRUE(::IsClipboardFormatAvailable(kOtherFormat));
  }
}

TEST_F(RichEditInputTest, ReportsOrInsertsReturn) {
  const struct {
    const char* attributes;
    int modifier;
    bool reported;
  } kCases[] = {{"", 0, false},
                {R"(wantreturnmsg="true")", 0, true},
                {R"(wantreturnmsg="true")", VK_SHIFT, false},
                {R"(wantreturnmsg="true" returnmsgwantctrl="true")", 0, false},
                {R"(wantreturnmsg="true" returnmsgwantctrl="true")", VK_CONTROL, true}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(testing::Message() << test.attributes << " modifier " << test.modifier);
    OpenFocused(test.attributes);
    PressKey(VK_RETURN, test.modifier);
    // A key without a modifier is followed by its character, and the two together must give one
    // event, not two.
    if (!test.modifier) Type(L"\r");
    EXPECT_EQ(events_, Events{test.reported ? Return : TextChange});
    EXPECT_EQ(edit().GetText().empty(), test.reported);
  }
}

TEST_F(RichEditInputTest, InsertsOrReportsTab) {
  OpenFocused("");
  PressKey(VK_TAB);
  // The key press itself inserts nothing; the one tab in the text comes from the character.
  Type(L"\t");
  EXPECT_EQ(edit().GetText(), "\t");

  OpenFocused(R"(wanttab="false")");
  Type(L"\t");
  EXPECT_EQ(events_, Events{Tab});
  PressKey(VK_TAB);
  EXPECT_TRUE(Find(L"other").IsFocused());
  PressKey(VK_TAB);
  EXPECT_TRUE(edit().IsFocused());
}

TEST_F(RichEditInputTest, DisabledFieldIgnoresInputAndStillLosesTheFocus) {
  OpenFocused(R"(text="a")").SetEnabled(false);
  Type(L"b");
  EXPECT_EQ(edit().GetText(), "a");
  Click(L"other");
  PressKey(VK_TAB);
  EXPECT_FALSE(edit().IsFocused());
}

TEST_F(RichEditInputTest, ChangeHandlerMayRewriteTheTextOrDestroyTheWindow) {
  OpenFocused(R"(align="vcenter")").AddHandler(TextChange, [this](ui::EventArgs*) {
    // "50" matches neither condition, so this rewrite leads to no further one. The caret stays
    // behind it, and typing 1 gives "501", which destroys the window inside the edit's own event.
    if (edit().GetText() == "99") edit().SetText(L"50");
    if (edit().GetText() == "501") ::DestroyWindow(hwnd());
    return true;
  });
  Type(L"99");
  EXPECT_EQ(edit().GetText(), "50");
  Type(L"1");
  EXPECT_FALSE(IsWindowAlive());
}

}  // namespace
}  // namespace test
