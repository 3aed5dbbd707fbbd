// From skin text to controls.
#include "ui/core/window_builder.h"

#include "probe.h"
#include "ui/core/global_manager.h"

namespace test {
namespace {

using ui::GlobalManager;
using ui::WindowBuilder;

// The names in a tree, with each box's children in brackets.
std::wstring Outline(ui::Control* control) {
  // Keeps a failed build apart from a box without a name, which gives "[]".
  if (!control) return L"null";
  std::wstring outline = control->GetName();
  // Only a box gets brackets, so "v[h[a]t[]]" tells an empty box "t" from the plain control "a".
  if (const ui::Box* box = control->AsBox()) {
    outline += L'[';
    for (const auto& child : box->GetItems()) outline += Outline(child.get());
    outline += L']';
  }
  return outline;
}

using WindowBuilderTest = ProbeTest;

TEST_F(WindowBuilderTest, BuildsWhatItKnowsAndSkipsTheRest) {
  // Starts with a UTF-8 byte order mark, which must not spoil the parsing.
  AddFile("one.xml",
          "\xEF\xBB\xBF"
          R"(<Window><Control name="i"/></Window>)");
  // An include inside an included file: this one yields "j" and then the "i" of one.xml.
  AddFile("two.xml", R"(<Window><Font/><Control name="j"/><Include source="one.xml"/></Window>)");
  // The inner element is never closed, so the file does not parse and an Include of it adds
  // nothing.
  AddFile("broken.xml", "<Window><Control></Window>");
  // Element names are case-sensitive, and an unknown element takes its children with it, as does a
  // plain control that is given some. At the top level the first control becomes the root, and an
  // Include there makes none. With count 3 and then two.xml, "a" is followed by "iii" and "ji".
  const struct {
    const wchar_t *content, *outline;
  } kCases[] = {
      {LR"(<Class/><VBox name="v"><HBox name="h"><Control name="a"/></HBox><TileBox name="t"/></VBox>)", L"v[h[a]t[]]"},
      {LR"(<Box><Unknown><Control name="x"/></Unknown><control name="y"/><Image/><Control name="a"/></Box>)", L"[a]"},
      {LR"(<Box><Control name="a"><Control name="x"/></Control><Control name="b"/></Box>)", L"[ab]"},
      {LR"(<Event type="all" receiver="a"/><Include source="one.xml"/><Control name="a"/><Control name="b"/>)", L"a"},
      {LR"(<Box><Control name="a"/><Include source="one.xml" count="3"/><Include source="two.xml"/></Box>)",
       L"[aiiiji]"},
      {LR"(<Box><Include source="one.xml" count="0"/><Include/><Include source="missing.xml"/>
               <Include source="broken.xml"/><Control name="a"/></Box>)",
       L"[a]"},
      {L"<Font/>", L"null"},
      {L"<Box>", L"null"},
  };
  for (const auto& [content, outline] : kCases) {
    // Create takes markup as well as a file name. Here the text itself is the skin, while the next
    // test passes names of files.
    EXPECT_EQ(Outline(WindowBuilder().Create(L"<Window>" + std::wstring(content) + L"</Window>").get()), outline)
        << content;
  }
}

TEST_F(WindowBuilderTest, RunawayInclusionFailsAndLeavesABoxAsItWas) {
  AddFile("leaf.xml", "<Window><Control/></Window>");
  // Nests one box deeper with each inclusion and has no end.
  AddFile("nested.xml", R"(<Window><Box><Control/><Include source="nested.xml"/></Box></Window>)");
  // Makes no control at all but includes itself twice, so the work doubles at each level.
  AddFile("loop.xml", R"(<Window><Include source="loop.xml" count="2"/></Window>)");
  AddFile("flat.xml", R"(<Window><Box><Include source="loop.xml"/></Box></Window>)");
  // Not recursive, just far too many copies, so a limit on depth alone would not stop it.
  AddFile("wide.xml", R"(<Window><Box><Include source="leaf.xml" count="2000000000"/></Box></Window>)");
  for (const wchar_t* file : {L"nested.xml", L"flat.xml", L"wide.xml"}) {
    EXPECT_EQ(WindowBuilder().Create(file), nullptr) << file;
    ui::Box box;
    box.Add(std::make_unique<ui::Control>());
    EXPECT_FALSE(GlobalManager::FillBox(&box, file)) << file;
    // The control that was there before is still the only one: a failed fill adds nothing, not
    // even the part built before the failure.
    EXPECT_EQ(box.GetCount(), 1) << file;
  }
}

TEST_F(WindowBuilderTest, TheTableComesBeforeTheGlobalCallbackAndThatBeforeTheBuilders) {
  const auto make_named = [](const wchar_t* name) {
    auto control = std::make_unique<ui::Control>();
    control->SetName(name);
    return control;
  };
  WindowBuilder::RegisterControl(L"Registered", [=] { return make_named(L"t"); });
  // Answers for every element but "Own", so the test can see who is asked first and what happens
  // when it declines.
  const auto global = [=](std::wstring_view element) { return element == L"Own" ? nullptr : make_named(L"g"); };
  GlobalManager::Startup(L"resources\\", global, L"themes\\default", L"zh_CN");

  const auto root = WindowBuilder().Create(L"<Window><Box><Registered/><Other/><Own/></Box></Window>",
                                           [=](std::wstring_view) { return make_named(L"b"); });
  // "Registered" comes from the table although the global callback would make it too, "Other" from
  // the global callback, and "Own" from the builder's, as the global one returned null. The outer
  // Box is still a real box without a name, so neither callback replaced it.
  EXPECT_EQ(Outline(root.get()), L"[tgb]");
}

TEST_F(WindowBuilderTest, ClassesApplyAtTheirPlaceAmongTheAttributes) {
  // The class "wide" is defined twice, and its second definition gives its attributes as one list
  // in `value`, with a height beside it. The underscore in `_value` lets a class set an attribute
  // that is itself called "value".
  const std::string skin = R"(<Window size="200,100">
      <Class name="c" width="auto" _value="5"/><Class name="wide" width="1"/><Class name="wide" value="width='70'" height="8"/>
      <Box><Control name="a" width="5" class="wide" height="9"/></Box></Window>)";
  OpenWindow(skin);
  EXPECT_EQ(window().GetClassAttributes(L"c"), LR"(width="auto" value="5")");
  // Attributes apply from left to right: width 5, then the class with width 70, then height 9 over
  // whatever the class set.
  EXPECT_EQ(Find(L"a").GetFixedSize(), (ui::Size{70, 9}));

  const auto without_window = WindowBuilder().Create(base::Utf8ToWide(skin));
  // Classes are kept by the window. Without one the class has no effect and the control's own
  // width of 5 stays.
  EXPECT_EQ(without_window->FindSubControl(L"a")->GetFixedSize(), (ui::Size{5, 9}));
}

TEST_F(WindowBuilderTest, EventElementsApplyAttributesToEveryReceiver) {
  OpenContent(R"(<HBox>
      <Control name="a"><Event type="mouseenter  buttonup" receiver="b c nobody" applyattribute="bkcolor='red'"/>
                        <BubbledEvent type="all" receiver="b" applyattribute="bkcolor='white'"/></Control>
      <Box><BubbledEvent type="scrollwheel" receiver="./B" applyattribute="bkcolor='blue'"/><Control name="b"/></Box>
      <Control name="c"/></HBox>)");
  // Entering "a" turns "b" red. It does not turn white, so a BubbledEvent for all types leaves out
  // the events of its own control. The missing receiver "nobody" does no harm.
  MouseDown(CenterOf(L"a"));
  EXPECT_EQ(Find(L"b").GetBkColor(), L"red");
  // Another colour in between proves that the second type in the list, after two spaces, works
  // too.
  Find(L"c").SetBkColor(L"green");
  MouseUp(CenterOf(L"a"));
  EXPECT_EQ(Find(L"c").GetBkColor(), L"red");

  // The wheel event rises from "b" to the box around it, whose receiver path starts at that box
  // and finds "b" in spite of the capital letter.
  Wheel(CenterOf(L"b"), 1);
  EXPECT_EQ(Find(L"b").GetBkColor(), L"blue");
}

TEST_F(WindowBuilderTest, EventElementsThatSetEachOtherOffComeToAnEnd) {
  class Echo : public ui::Control {
    // Setting the data id raises Select, and the skin's handler for Select sets the data id again,
    // which would recurse without end if nothing broke the circle.
    void SetDataId(std::wstring_view) override { RaiseEvent(ui::EventType::Select); }
  };
  SetCreateControl([](std::wstring_view) { return std::make_unique<Echo>(); });
  OpenContent(R"(<Echo name="a"><Event type="select" receiver="a" applyattribute="dataid='x' alpha='7'"/></Echo>)");
  Find(L"a").SetDataId(L"");
  // The alpha stands after the data id in the list, so it shows that the rest of the attributes is
  // still applied.
  EXPECT_EQ(Find(L"a").GetAlpha(), 7);
}

TEST_F(WindowBuilderTest, AFragmentFillsABoxOrJoinsIt) {
  OpenContent(R"(<Box><Box name="host"/></Box>)");
  AddFile("page.xml", R"(<Window><Anything width="40"><Probe name="p"/></Anything></Window>)");
  // The fragment's root stands for the box itself: its name does not matter, its width goes to
  // "host", and only its children are added.
  ASSERT_TRUE(GlobalManager::FillBox(&Find<ui::Box>(L"host"), L"page.xml", MakeProbes()));
  Settle();
  EXPECT_EQ(Find(L"p").GetPos(), (ui::Rect{0, 0, 40, 100}));

  WindowBuilder builder;
  ASSERT_TRUE(builder.Load(LR"(<Window><Control name="q"/><Box name="r"/></Window>)"));
  // Adds all top-level controls behind those already there, so "p" stays first.
  EXPECT_TRUE(builder.AddToBox(Find<ui::Box>(L"host")));
  EXPECT_EQ(Outline(&Find(L"host")), L"host[pqr[]]");

  EXPECT_FALSE(builder.Load(L"missing.xml"));
  // A failed Load also drops the markup loaded before, so nothing old is built by mistake.
  EXPECT_EQ(builder.CreateFromMarkup(), nullptr);
}

}  // namespace
}  // namespace test
