// Two whole skins, read from an archive and shown in layered windows at 100 % and at 150 %. To look at one, set
// KEEP_GALLERY_OPEN and pick its test with --gtest_filter; the window then stays until it is closed.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "gallery_pictures.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/ui/display.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/combo.h"
#include "ui/controls/register_controls.h"
#include "ui/controls/slider.h"
#include "ui/controls/virtual_list_box.h"
#include "ui/core/global_manager.h"
#include "ui/core/tab_box.h"
#include "ui/resources/dpi_manager.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using ui::Point;
using ui::Rect;
using ui::Size;

constexpr char kSkinFolder[] = SOURCE_DIR "/tests/ui/gallery/skin/";
// At 100 %, and the same as the width that the shadow picture is drawn with.
constexpr int kShadowWidth = 14;

int Scale(int length) { return ui::DpiManager::GetInstance().ScaleInt(length); }
Size Scale(Size size) { return ui::DpiManager::GetInstance().ScaleSize(size); }

class MillionRows : public ui::VirtualListDataProvider {
 public:
  // Makes rows without text. FillElement adds it for a given index, so a few elements can serve a
  // million rows.
  std::unique_ptr<ui::ListContainerElement> CreateElement() override {
    auto element = std::make_unique<ui::ListContainerElement>();
    element->ApplyAttributeList(L"class='item' bottombordersize='1' bordercolor='line'");
    return element;
  }
  void FillElement(ui::Control* element, int index) override {
    // The index counts from 0 and the text from 1, so the last row reads "Row 1000000".
    element->SetAttribute(L"text", L"Row " + std::to_wstring(index + 1));
  }
  int GetElementCount() override { return 1'000'000; }
};

class GalleryTest : public UiTest, public testing::WithParamInterface<int> {
 protected:
  GalleryTest() {
    ui::RegisterControls();
    for (const auto& [path, contents] : DrawGalleryPictures()) AddFile(path, contents);
    for (const auto& entry : std::filesystem::directory_iterator(base::Utf8ToWide(kSkinFolder))) {
      const std::string name = entry.path().filename().string();
      // Only global.xml lies at the top of the theme. The other skins go to "test/", next to the
      // pictures that they use.
      AddFile(name == "global.xml" ? name : "test/" + name, ReadFile(kSkinFolder + name));
    }
    // Comes last, because it reads global.xml again, which has only just been added.
    ui::GlobalManager::ReloadSkin();
  }

  void TearDown() override {
    // With no buffer the call returns the size needed, including the final null, so zero means
    // that the variable is not set and even an empty value keeps the window open.
    if (::GetEnvironmentVariableW(L"KEEP_GALLERY_OPEN", nullptr, 0) == 0) return;
    constexpr auto kFrame = 16ms;
    // Moves the test's clock by one frame and lets about as much real time pass, so that
    // animations run at their usual speed.
    for (; IsWindowAlive(); Advance(kFrame)) ::Sleep(kFrame.count());
  }

  void OpenGallery(const std::wstring& file, Size size) {
    Open(std::make_unique<SkinWindow>(file));
    // A failed ASSERT leaves only this function. The test that called it goes on.
    ASSERT_TRUE(::GetWindowLongW(hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    const int shadow = Scale(kShadowWidth);
    EXPECT_EQ(RectOf(L"content"), Rect::FromSize(Scale(size), {shadow, shadow}));

    // The shadow fades outwards. Nothing inside it may let the desktop through.
    const auto alpha_at = [this](int x, int y) { return ui::AlphaOf(Pixel(x, y)); };
    EXPECT_EQ(alpha_at(0, 0), 0);
    // Measured 100 pixels down the left side, clear of the corner, where the alpha must rise
    // towards the content.
    EXPECT_GT(alpha_at(shadow - 1, 100), alpha_at(shadow / 2, 100));
    EXPECT_LT(alpha_at(shadow - 1, 100), ui::kOpaque);
    // Allows for an alpha one short of opaque, which rounding may leave when pictures are
    // stretched and blended.
    const auto is_hole = [](ui::Color pixel) { return ui::AlphaOf(pixel) < ui::kOpaque - 1; };
    // The outermost three pixels are left out, as the round corners are partly transparent there.
    EXPECT_EQ(CountIn(RectOf(L"content").Deflated({3, 3, 3, 3}), is_hole), 0);
  }

  Rect RectOf(std::wstring_view name) const { return Find(name).GetPos(); }

  // Left of the text, and clear of round corners and borders.
  ui::Color FaceOf(const ui::Control& control) const {
    const Rect rect = control.GetScrolledRect();
    return Pixel(rect.left + Scale(4), (rect.top + rect.bottom) / 2);
  }

  std::vector<ui::Color> FacesIn(std::wstring_view box, int count) const {
    std::vector<ui::Color> faces;
    for (int i = 0; i < count; ++i) faces.push_back(FaceOf(*Find<ui::Box>(box).GetItemAt(i)));
    return faces;
  }

  int CountIn(const Rect& area, const std::function<bool(ui::Color)>& matches) const {
    // GDI may still hold drawing calls back, so they are flushed before the bits are read straight
    // from memory.
    const ui::IRenderContext& picture = Picture();
    ::GdiFlush();
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      // Rows run from the top without padding, 32 bits to a pixel. The area is not clipped, so it
      // must lie within the picture.
      const auto* row = reinterpret_cast<const ui::Color*>(picture.GetBits()) + y * picture.GetWidth();
      count += static_cast<int>(std::count_if(row + area.left, row + area.right, std::cref(matches)));
    }
    return count;
  }
  // Counts exact matches only, so pixels blended at an edge do not count.
  int CountIn(std::wstring_view name, ui::Color color) const {
    return CountIn(RectOf(name), [color](ui::Color pixel) { return pixel == color; });
  }

  // Set up before the constructor's body runs, so the scale is in force when the skins are loaded.
  ScopedDpi dpi_{GetParam()};
};

TEST_P(GalleryTest, Framework) {
  OpenGallery(L"framework.xml", {840, 520});

  EXPECT_EQ(RectOf(L"title_bar").GetSize(), Scale({840, 40}));
  EXPECT_EQ(Pixel(CenterOf(L"title_bar")), kDeep);
  // Taken relative to the content, so that the shadow drops out. At 150 % the edges are 24, 84,
  // 414 and 756.
  EXPECT_EQ(RectOf(L"layouts").Translated(-RectOf(L"content").TopLeft()),
            (Rect{Scale(16), Scale(56), Scale(276), Scale(504)}));
  EXPECT_EQ(RectOf(L"fixed").GetSize(), Scale({60, 100}));
  EXPECT_EQ(RectOf(L"stretched").GetSize(), Scale({172, 56}));
  // Ten tiles of 40 x 24, filled to the last pixel: 9600 at 100 %, and 21600 at 150 %, where each
  // is 60 x 36.
  EXPECT_EQ(CountIn(L"tiles", kBright), 10 * Scale(40) * Scale(24));
  // The accent at half strength over white: 0x25 and 0xFF average to 0x92, 0x63 to 0xB1 and 0xEB
  // to 0xF5.
  EXPECT_THAT(Pixel(CenterOf(L"faded")), IsNearColor(0xFF92B1F5));

  // The card's corner stays round and the frame stays thin, however far they are stretched.
  EXPECT_EQ(Pixel(RectOf(L"layouts").TopLeft()), kPage);
  const Size inside = RectOf(L"grid").Deflated({Scale(4), Scale(4), Scale(4), Scale(4)}).GetSize();
  // The gold must fill exactly what the scaled border of 4 leaves. A stretched border would take
  // some of it away.
  EXPECT_EQ(CountIn(L"grid", kGold), inside.cx * inside.cy);

  EXPECT_GT(CountIn(L"outlined", kGold), 500);
  EXPECT_GT(CountIn(L"outlined", kDeep), 500);

  EXPECT_EQ(Pixel(CenterOf(L"gif")), kAccent);
  // As long as the first frame lasts, so the second one must be showing.
  Advance(500ms);
  EXPECT_EQ(Pixel(CenterOf(L"gif")), kGold);

  const auto& news = Find<ui::ScrollableBox>(L"news");
  // Twenty rows of 32, less the height that is visible at once.
  EXPECT_EQ(news.GetScrollRange().cy, 20 * Scale(32) - news.GetContentRect().Height());
  const Rect thumb = news.GetVerticalScrollBar()->GetThumbRect();
  Wheel(CenterOf(L"news"), -1);
  Advance(kAnimationTime);
  EXPECT_GT(news.GetVerticalScrollBar()->GetThumbRect().top, thumb.top);

  auto& pages = Find<ui::TabBox>(L"pages");
  for (const auto& [button, page] : {std::pair(L"first", 0), std::pair(L"second", 1)}) {
    // `page` is captured by value because it ends with the loop, while `pages` refers to a control
    // that is still there when the click comes.
    Find(button).AddHandler(ui::EventType::Click, [&pages, page](ui::EventArgs*) { return pages.SelectItem(page); });
  }
  EXPECT_EQ(CountIn(L"pages", kBright), 0);
  Click(L"second");
  // Stops partway through the change of pages, when the gold of the first and the bright blue of
  // the second are both in view.
  Advance(80ms);
  EXPECT_GT(CountIn(L"pages", kGold), 0);
  EXPECT_GT(CountIn(L"pages", kBright), 0);
  Advance(kAnimationTime);
  EXPECT_EQ(CountIn(L"pages", kGold), 0);
}

TEST_P(GalleryTest, Controls) {
  using testing::ElementsAre;
  OpenGallery(L"controls.xml", {960, 540});

  // One button for each state, in the order normal, hot, pushed and disabled, told apart by the
  // colours of their face pictures.
  EXPECT_THAT(FacesIn(L"buttons", 4), ElementsAre(kAccent, kBright, kDeep, kFaint));
  EXPECT_EQ(FaceOf(Find(L"unchecked")), kWhite);
  EXPECT_EQ(FaceOf(Find(L"checked")), kAccent);

  // A quarter of a bar 272 wide and 16 high: 68 x 16 = 1088 pixels at 100 %, 102 x 24 = 2448 at
  // 150 %.
  EXPECT_EQ(CountIn(L"progress", kAccent), Scale(272 / 4) * Scale(16));
  EXPECT_GT(CountIn(L"ring", kAccent), CountIn(L"ring", kLine));
  EXPECT_GT(CountIn(L"ring", kLine), 0);
  EXPECT_EQ(Find<ui::Slider>(L"slider").GetThumbRect().GetSize(), Scale({16, 16}));
  EXPECT_EQ(Pixel(CenterOf(L"slider")), kAccent);

  // Gives the combo a text, which the search for dark pixels below relies on.
  Find<ui::Combo>(L"combo").SelectItem(0);
  // Looks at the lowest byte, which is blue. White and the pale greys of the skin lie well above
  // the limit.
  const auto is_dark = [](ui::Color pixel) { return (pixel & 0xFF) < 0x80; };
  for (const wchar_t* name : {L"edit", L"combo"}) EXPECT_GT(CountIn(RectOf(name), is_dark), 0) << name;

  Find<ui::ListBox>(L"list").SelectItem(2);
  EXPECT_THAT(FacesIn(L"list", 4), ElementsAre(kWhite, kTint, kAccent, kWhite));

  // Static, because the list keeps a pointer to it and the window is still open when this function
  // returns.
  static MillionRows rows;
  auto& million = Find<ui::VirtualListBox>(L"million");
  million.SetDataProvider(&rows);
  million.SetElementHeight(Scale(26));
  // Ten elements are asked for at first, however many rows the provider counts.
  million.InitElement(10);
  million.EndDown(/*arrange=*/true, /*animate=*/false);
  const Rect view = million.GetContentRect();
  // The bottom edge is exclusive, so the lowest visible pixel is one above it. Anything but a row
  // there gives null and ends the test.
  const auto* last = dynamic_cast<ui::ListContainerElement*>(window().FindControl(Point{view.left, view.bottom - 1}));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetText(), L"Row 1000000");

  // The drop-down is a window of its own, right below the combo.
  Click(L"combo");
  Advance(kAnimationTime);
  RECT popup{};
  // If no such window exists, GetWindowRect fails on the null handle and the test ends here.
  ASSERT_TRUE(::GetWindowRect(::FindWindowW(L"ComboWnd", nullptr), &popup));
  const Rect combo = RectOf(L"combo");
  // GetWindowRect answers in screen coordinates, so the combo's corner is converted before the two
  // are compared.
  EXPECT_EQ(popup.left, ToScreen(combo.TopLeft()).x);
  EXPECT_NEAR(popup.top, ToScreen({combo.left, combo.bottom}).y, 2);
}

// 96 dots per inch is 100 % and 144 is 150 %, so the shadow of 14 becomes 21 in the second run.
INSTANTIATE_TEST_SUITE_P(Dpi, GalleryTest, testing::Values(96, 144), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
