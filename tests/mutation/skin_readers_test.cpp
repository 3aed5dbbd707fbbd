// Mutated inputs through the readers of the resource archive and of what it holds, as far as painting them.
#include <filesystem>

#include "base/format_text.h"
#include "mutation/fault_watch.h"
#include "mutation/mutation_rounds.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/ui/display.h"
#include "support/ui/ui_fixture.h"
#include "support/ui/zip_builder.h"
#include "ui/controls/register_controls.h"
#include "ui/core/global_manager.h"
#include "ui/core/window/native_geometry.h"
#include "ui/core/window_builder.h"
#include "ui/render/render_factory.h"
#include "ui/render/text_units.h"
#include "ui/resources/language_table.h"
#include "ui/resources/skin_values.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Builds skins, images, markup, language tables and archives from mutated input and uses the
// results, so that faults in layout, painting and extraction show up as well as those in parsing.
// Each test wraps its reader in a lambda that tells whether the input was accepted, and hands it
// to RunMutationRounds with samples and a mutation. The skin tests add attributes whose names are
// collected from the UI sources, while the others change text or bytes directly. The fixture's
// files and classes are what the sample skins refer to by name.
constexpr char kImage[] = "file='a.png' source='1,1,11,11' dest='2,2,60,40' corner='3,3,3,3' fade='200' playcount='2'";

// A value listed twice, such as "true" or "1", is picked twice as often. The image string has
// single quotes inside, so it can stand in a double-quoted attribute.
constexpr const char* kValues[] = {
    "true",   "true", "false", "1",       "7",           "40",         "1",    "0.5", "auto",     "stretch",
    "3,3",    "red",  "a.png", "2,2,2,2", "10,10,50,30", "a.gif",      kImage, "a",   "self.xml", "center",
    "bottom", "hot",  "b",     "STR",     "测试 text",   "red,blue,2", "look", "./a", "default",  "red,blue,1,1,2"};

// Small, so that a change is likely to hit something that matters.
constexpr const char* kControls[] = {
    R"(<HBox padding="2,2,2,2" childmargin="3"><Label name="a" text="one two" width="auto"/><Button text="b"
       class="look" normalimage="a.png"/><Control bkimage="a.gif" bordersize="2" bordercolor="red"/></HBox>)",
    R"(<HBox><Control bkcolor="red" width="50" height="50" bordersize="2" borderround="8,8" bordercolor="red"
       cache="true"/><Label text="ab c" width="60" height="30" bordersize="1,2,3,4" bordercolor="red"
       alpha="99"/></HBox>)",
    R"(<VListBox vscrollbar="true" hscrollbar="true"><ListContainerElement name="a" height="80" text="a"/>
       <ListContainerElement name="b" height="80" width="300"/></VListBox>)",
    R"(<TileListBox itemsize="40,40" vscrollbar="true"><Include source="test/item.xml" count="9"/></TileListBox>)",
    R"(<VBox><Progress value="40" progresscolor="red"/><Slider value="5" thumbsize="10,10" thumbnormalimage="a.png"/>
       <CircleProgress circular="true" value="30" circlewidth="4" fgcolor="red" bgcolor="blue"/></VBox>)",
    R"(<HBox><Option name="a" group="g" selected="true"><Event type="unselect" receiver="b"
       applyattribute="selected='false'"/></Option><CheckBox name="b"><Event type="select unselect" receiver="a"
       applyattribute="selected='true'"/></CheckBox></HBox>)",
    R"(<TabBox fadeswitch="true"><ChildBox name="a" xmlfile="test/self.xml"/><Box name="b"><BubbledEvent type="all"
       receiver="a" applyattribute="visible='false'"/><Include source="test/item.xml"/></Box></TabBox>)",
    R"(<VBox><RichEdit text="text" multiline="true" vscrollbar="true"/><ScrollBar hor="true" range="100" value="5"
       thumbnormalimage="a.png"/><TreeView><TreeNode/></TreeView></VBox>)"};

// Splits the attribute names in two: the Controls test leaves this file out, and WindowAndGlobals
// takes names from nowhere else.
constexpr char kDeclarations[] = "skin_declarations.cpp";

// The names in the attribute tables of the chosen source files, so that a new attribute is mutated too.
std::vector<std::string> CollectAttributeNames(bool (*is_chosen)(const std::string& file)) {
  constexpr std::string_view kRowStart = "{L\"";
  // The set sorts the names and drops duplicates. Mutator picks by position, and the directory
  // iterator promises no order, so without sorting a seed might not repeat its inputs.
  std::set<std::string> names;
  for (const auto& file : std::filesystem::recursive_directory_iterator(base::Utf8ToWide(SOURCE_DIR "/src/ui"))) {
    if (!is_chosen(file.path().filename().string())) continue;
    const std::string code = ReadFile(base::WideToUtf8(file.path().native()));
    for (size_t at = 0; (at = code.find(kRowStart, at)) != code.npos;) {
      at += kRowStart.size();
      // Takes only rows whose name starts with a lower-case letter: {L"width" yields width, while
      // {L"Button" is passed over.
      if (std::islower(code[at])) names.insert(code.substr(at, code.find('"', at) - at));
    }
  }
  return {names.begin(), names.end()};
}

// Sets up the files, classes and language entry that the sample skins and kValues name, so that a
// mutated attribute can lead to a real image, a nested skin or a scroll bar rather than to
// nothing.
class SkinReadersTest : public UiTest {
 protected:
  SkinReadersTest() {
    ui::RegisterControls();
    AddFile("test/a.png", MakeFramedPng({12, 12}, 2, kRed, kBlue));
    AddFile("test/a.gif", MakeGif({8, 8}, {{kRed, 1}, {kBlue, 1}}));
    AddFile("test/item.xml", R"(<Window><ListContainerElement class="look" text="item"/></Window>)");
    // This skin names itself as the content of its child box, so a control that loads it meets a
    // reference without end.
    AddFile("test/self.xml", R"(<Window><Box><ChildBox xmlfile="test/self.xml"/></Box></Window>)");
    AddGlobals(R"(<Class name="vscrollbar" width="8" thumbnormalimage="a.png"/>
                  <Class name="hscrollbar" height="8" thumbnormalimage="a.png"/>)");
    SetLanguageFile("STR = text");
  }

  // Works whatever controls the input has produced, at fixed points: a drag, a click and a turn of
  // the wheel, with 16 ms passing before and after. The points do not depend on the input, so they
  // may hit a control or miss it.
  void Operate() {
    Advance(16ms);
    Drag({20, 20}, {150, 90});
    Click({150, 50});
    Wheel({50, 50}, -1);
    Advance(16ms);
  }
};

// Gives some elements more attributes, with values of any kind. The markup mostly stays well formed.
std::string MutateSkin(const std::vector<std::string>& names, Mutator& mutator, std::string skin) {
  // Tries 1 to 12 insertions. A try that lands on a closing tag is spent without adding anything.
  for (size_t count = 1 + mutator.Below(12); count > 0; --count) {
    // Relies on the skin ending in '>', so that the search finds one from every starting point.
    // The samples end that way, and the insertions, which go before a '>', keep it so.
    const size_t tag_end = skin.find('>', mutator.Below(skin.size()));
    if (skin[skin.rfind('<', tag_end) + 1] == '/') continue;
    std::string value = mutator.OneIn(3) ? std::to_string(mutator.Number()) : mutator.Pick(kValues);
    if (mutator.OneIn(3)) value = mutator.Text(value);
    // Drops the characters that would end the value or the tag early, so that this step leaves the
    // markup well formed even after Text has changed the value.
    std::erase_if(value, [](char c) { return c == '"' || c == '<' || c == '>' || c == '\0'; });
    // Steps back over the slash of an empty element. In <Label/> the '>' is at 7 and the slash at
    // 6, so the attribute goes in at 6 and gives <Label width="5"/>.
    skin.insert(tag_end - (skin[tag_end - 1] == '/'), " " + mutator.Pick(names) + "=\"" + value + "\"");
  }
  // One skin in three is also changed as plain text, which may break the markup itself.
  return mutator.OneIn(3) ? mutator.Text(skin) : skin;
}

// Loads mutated controls into a box of one window that stays open for the whole run, operates them
// and takes them out again. Opening a window for each input is left to WindowAndGlobals.
TEST_F(SkinReadersTest, Controls) {
  std::vector<std::string> samples;
  for (const std::string controls : kControls) {
    // The class "look" lists itself as its own class, so that each sample carries a circular
    // reference which the controls can reach.
    samples.push_back(R"(<Window><Class name="look" hotcolor="red" class="look"/>)" + controls + "</Window>");
  }
  const std::vector<std::string> names =
      CollectAttributeNames([](const auto& file) { return file.ends_with(".cpp") && file != kDeclarations; });
  OpenContent(R"(<Box name="stage"/>)");
  const auto read = [this](const std::string& input) {
    auto& stage = Find<ui::Box>(L"stage");
    ui::WindowBuilder builder;
    // The order matters: text that does not start with '<' never reaches Load, and the stage is
    // touched only after the markup has loaded.
    if (!input.starts_with('<') || !builder.Load(base::Utf8ToWide(input)) || !builder.AddToBox(stage)) return false;
    Operate();
    // Empties the stage, so that the next input does not share it with these controls.
    stage.RemoveAll();
    return true;
  };
  RunMutationRounds({200, samples, std::bind_front(&MutateSkin, names), read});
}

// What longer runs have found, or came close to.
TEST_F(SkinReadersTest, AbsurdSizes) {
  // Uses the watch directly, because RunMutationRounds would mutate these inputs and would also
  // demand that some be refused.
  FaultWatch watch(20s);
  for (const char* control : {
           R"(<CircleProgress circular="true" value="30" circlewidth="4" bgcolor="blue" width="4294967295"/>)",
           R"(<Control width="16777216" bordersize="2" borderround="16777216,8" bordercolor="red"/>)",
           R"(<VListBox vscrollbar="true" hscrollbar="true"><Control height="1073741823" maxheight="2147483647"/>
              <Control height="80" width="300"/></VListBox>)",
           R"(<Control width="30000" height="15000" bkcolor="red" cache="true"/>)",
           R"(<HBox><Control width="50" height="50" bordersize="4999" borderround="8,8" bordercolor="red"/>
              <Label/></HBox>)",
       }) {
    // There is no seed to repeat here, so the origin only says that the input is fixed.
    watch.BeginInput("a fixed input", control);
    OpenContent("<Box>" + std::string(control) + "</Box>");
  }
}

TEST_F(SkinReadersTest, WindowAndGlobals) {
  const std::vector<std::string> samples = {
      R"(<Window size="160,100" caption="0,0,0,10"><LabelBox text="a" bkcolor="red"/></Window>)",
      R"(<Global><Font name="system" size="12" default="true"/><TextColor name="c" value="#ff102030"/>
         <LabelBox text="a"/></Global>)"};
  // The samples hold windows and globals, so the names come from the declarations file alone.
  const std::vector<std::string> names = CollectAttributeNames([](const auto& file) { return file == kDeclarations; });
  const auto read = [this](const std::string& input) {
    // A window reports a skin without a root box in a message box, and waits.
    if (!input.starts_with('<')) return false;
    // Builds the controls once without a window to learn whether the root is a box. Only then is
    // the same text stored as a skin file and opened, which keeps a message box from halting the
    // run.
    const std::unique_ptr<ui::Control> root = ui::WindowBuilder().Create(base::Utf8ToWide(input));
    if (!root || !root->AsBox()) return false;
    AddFile("test/skin.xml", input);
    UseWindow(*ui::WindowImplBase::Open(std::make_unique<SkinWindow>(L"skin.xml"), nullptr, WS_POPUP));
    // Painting the largest window that is allowed takes seconds.
    const ui::Size size = ui::WindowRectOf(hwnd()).GetSize();
    EXPECT_LE(std::max(size.cx, size.cy), ui::kMaxSurfaceSide);
    // Painting is skipped from a million pixels up: a window of 999 by 1000 is settled, one of
    // 1000 by 1000 is not. The limit on the sides is checked for both.
    if (size.cx * size.cy < 1'000'000) Settle();
    ::DestroyWindow(hwnd());
    // Comes after the window is destroyed, and only for an input that got as far as opening one.
    ui::GlobalManager::ReloadSkin();
    return true;
  };
  RunMutationRounds({30, samples, std::bind_front(&MutateSkin, names), read});
}

TEST_F(SkinReadersTest, ImageAttributesAndValues) {
  // 144 dpi is one and a half times the usual 96, so an odd length such as 3 scales to 4.5 and has
  // to be rounded.
  const ScopedDpi dpi(144);
  const std::unique_ptr<ui::IRenderContext> context = ui::GlobalManager::GetRenderFactory()->CreateRenderContext();
  constexpr ui::Rect kBounds{0, 0, 64, 48};
  context->Resize(kBounds.right, kBounds.bottom, true);
  // Decoded once and shared by all inputs, since this test is about the attributes and not about
  // the image file.
  const std::shared_ptr<ui::ImageInfo> picture =
      ui::ImageInfo::LoadFromMemory(MakeFramedPng({12, 12}, 2, kRed, kBlue), L"a.png");
  const auto read = [&](const std::string& input) {
    const std::wstring text = base::Utf8ToWide(input);
    // The three results are dropped on purpose: these parsers may make anything of the text, as
    // long as they return.
    ui::ParseInt(text);
    ui::ParseDouble(text);
    ui::ParseColor(text);
    ui::Image image;
    image.SetImageString(text);
    // Set after SetImageString, so that Draw has a picture even when the mutated file name leads
    // nowhere.
    image.imageInfo = picture;
    image.Draw(*context, kBounds, kBounds, {}, ui::kImageOwnFade);
    // Counts as accepted when the file name came through whole, which damage to the string can
    // prevent.
    return image.attribute.imageString == L"a.png";
  };
  const std::string tiled = std::string("xtiled='true' ytiled='true' destscale='false' ") + kImage;
  RunMutationRounds({500, {kImage, tiled, "-12.5e3", "#ff102030"}, &Mutator::Text, read});
}

// Holds the parser to its two outcomes: loaded with no error message, or refused with a message
// and without a root.
TEST(ResourceReadersTest, Markup) {
  const auto read = [](const std::string& input) {
    ui::XmlMarkup markup;
    const bool loaded = markup.LoadFromMemory(input);
    EXPECT_EQ(markup.GetErrorMessage().empty(), loaded);
    EXPECT_TRUE(loaded || !markup.GetRoot());
    return loaded;
  };
  std::vector<std::string> samples(std::begin(kControls), std::end(kControls));
  // Adds what the control samples lack: a byte order mark, a declaration, a comment and entities
  // in both an attribute and text.
  samples.push_back("\uFEFF<?xml version=\"1.0\"?><!-- a --><a b=\"&lt;1\">text &amp; <c/></a>");
  RunMutationRounds({3000, samples, &Mutator::Text, read});
}

TEST(ResourceReadersTest, LanguageFileAndFormats) {
  const auto read = [](const std::string& input) {
    ui::LanguageTable table;
    table.LoadFromMemory(input);
    const std::wstring text = table.GetString(L"A") + table.GetString(L"B");
    // The second argument looks like a placeholder itself, which tests that inserted text does no
    // harm when a mutated format takes it up.
    ui::SplitTextUnits(base::FormatText(text, {L"1", L"%s"}));
    return !text.empty();
  };
  RunMutationRounds({3000, {"\uFEFFA = %d%% of %ls\\n测试 กั\r\n; note\r\nB = السَّلام 12 %s"}, &Mutator::Text, read});
}

// The entries are tiny, so that most changes fall on the headers, which no checksum covers.
TEST(ResourceReadersTest, Archive) {
  // The length is given because the text contains a zero byte: 2 letters, 3 bytes and "time" make
  // 9, where a plain literal would stop after 3.
  const std::string timestamps("UT\x05\x00\x01time", 9);
  const std::string sample = MakeZip({{.name = "a/b.xml", .contents = std::string(500, 'a')},
                                      {.name = "../c", .contents = "c", .compressed = false},
                                      {.name = "d", .contents = "secret", .password = "key"},
                                      {.name = "C:\\e", .localExtraData = timestamps}});
  const auto read = [](const std::string& input) {
    ui::ZipArchive::OpenResult opened = ui::ZipArchive::OpenMemory(input, "key");
    if (!opened.archive) return false;
    ui::ZipEntry entry;
    // Ends only at kBadArguments. Any other result moves on to the next index, so one damaged
    // entry does not hide those behind it.
    for (int index = 0; opened.archive->GetItem(index, entry) != ui::ZipResult::kBadArguments; ++index) {
      EXPECT_FALSE(entry.name.starts_with(L"../") || entry.name.starts_with(L"C:") || entry.name.starts_with(L'\\'));
      // Unpacks through a buffer of 64 bytes, so the 500 bytes of the first entry need at least
      // eight calls.
      for (char piece[64]; opened.archive->Unzip(index, piece) == ui::ZipResult::kMoreData;) continue;
    }
    ui::ResourceReader reader;
    reader.SetArchive(std::move(opened));
    // The entry may be missing, in which case value_or supplies the expected text, but contents
    // that are returned must be right.
    EXPECT_EQ(reader.GetZipData(L"d").value_or("secret"), "secret");
    // Accepted only if the first entry survives byte for byte. It is asked for with a backslash,
    // though it was stored with a slash.
    return reader.GetZipData(L"a\\b.xml") == std::string(500, 'a');
  };
  RunMutationRounds({2000, {sample}, &Mutator::Bytes, read});
}

}  // namespace
}  // namespace test
