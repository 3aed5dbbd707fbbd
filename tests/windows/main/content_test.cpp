// The carousel and the news tabs, in a skin that has them.
#include <gmock/gmock.h>

#include "engine/launcher_controller.h"
#include "support/engine/test_front_end.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/ui/ui_fixture.h"
#include "support/wait.h"
#include "ui/controls/register_controls.h"
#include "windows/main/carousel.h"
#include "windows/main/news_tabs.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

using testing::ElementsAre;

// Must equal the width and the hscrollunit in the layout below, as page n is expected to rest at n
// * 462.
constexpr int kPageWidth = 462;
constexpr char kContent[] = R"(
    <VBox>
      <HListBox name="scroll_pages" width="462" height="60" hscrollbar="true" hscrollunit="462"/>
      <HBox height="20">
        <Button name="btn_scroll_left" width="20" height="20"/>
        <HListBox name="dot_list" width="100"/>
        <Button name="btn_scroll_right" width="20" height="20"/>
      </HBox>
      <HListBox name="tab_labels" height="36"/>
      <TabBox name="tab_pages"/>
    </VBox>)";

class ContentTest : public test::UiTest {
 protected:
  ContentTest() {
    ui::RegisterControls();
    // The item templates are read from the real theme, so a part renamed there makes these tests
    // fail.
    for (const std::string name : {"scroll_dot", "scroll_page", "tab_label", "tab_page", "news_item"}) {
      const std::string path = "main/" + name + ".xml";
      AddFile(path, test::ReadFile(SOURCE_DIR "/resources/themes/default/" + path));
    }
    AddFile("test/red.png", test::MakePng({4, 4}, test::kRed));
    AddFile("test/蓝.png", test::MakePng({4, 4}, test::kBlue));
    OpenContent(kContent, {kPageWidth, 320});

    // Has to be in place before LoadCommonConfig, which reads it. It gives the link name Service
    // its address.
    frontEnd_.record().Set(&test::TestFrontEnd::Record::themeFiles,
                           {{L"common_config.json", R"({"Service": {"en": "https://example.com/terms"}})"}});
    controller_.LoadCommonConfig();
    controller_.SetMainWindow(hwnd());
  }

  EngineOptions RecordingOptions() {
    EngineOptions options;
    // Records the address instead of opening a browser.
    options.openUrl = [this](HWND, const std::wstring& url) { openedUrls_.push_back(url); };
    return options;
  }

  ui::Control& Item(std::wstring_view box, int index) const { return *Find<ui::Box>(box).GetItemAt(index); }
  // Settle brings the layout up to date, and the scrolled rectangle gives the place where the item
  // is seen, so the point can be clicked.
  static ui::Point Center(const ui::Control& control) {
    Settle();
    const ui::Rect rect = control.GetScrolledRect();
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // The page that has come to rest in view, which its dot must show too.
  int RestingPage() {
    Advance(3 * kAnimationTime);
    const int page = Find<ui::ListBox>(L"dot_list").GetCurSel();
    EXPECT_EQ(Find<ui::ListBox>(L"scroll_pages").GetScrollPos().x, page * kPageWidth);
    // The dot of the current page is the disabled one, and all the others must be enabled.
    ForEachPart<ScrollDot>(Find<ui::Box>(L"dot_list"), [&](ScrollDot& dot) {
      EXPECT_EQ(FindPart(dot, L"btn_dot")->IsEnabled(), dot.GetIndex() != page);
    });
    return page;
  }
  std::pair<bool, bool> Arrows() const {
    return {Find(L"btn_scroll_left").IsEnabled(), Find(L"btn_scroll_right").IsEnabled()};
  }

  // Only the second poster has a link that the configuration knows. Its colour also tells it from
  // its neighbours.
  const std::vector<CarouselEntry> posters_{{"red.png", "unknown"}, {"蓝.png", "Service"}, {"red.png", ""}};
  std::vector<std::wstring> openedUrls_;
  test::TestFrontEnd frontEnd_;
  // Declared last because it is built from frontEnd_. It is destroyed first, while the front end
  // and the list of addresses still exist.
  LauncherController controller_{frontEnd_, RecordingOptions()};
};

TEST_F(ContentTest, TheCarouselGoesRoundAndWaitsAfterAChoice) {
  Carousel carousel(window());
  carousel.BuildCarousel(posters_);
  EXPECT_EQ(RestingPage(), 0);
  EXPECT_EQ(Arrows(), std::pair(false, true));
  // The ticks go from the last page back to the first, although the right arrow is disabled there.
  for (const int page : {1, 2, 0}) {
    carousel.CarouselTick();
    EXPECT_EQ(RestingPage(), page);
  }

  Click(Center(Item(L"dot_list", 2)));
  // A choice by hand holds the carousel for four ticks; the fifth turns it from page 2 to page 0.
  for (int tick = 0; tick < 4; ++tick) carousel.CarouselTick();
  EXPECT_EQ(RestingPage(), 2);
  EXPECT_EQ(Arrows(), std::pair(true, false));
  carousel.CarouselTick();
  EXPECT_EQ(RestingPage(), 0);
}

TEST_F(ContentTest, TheTimerTurnsThePagesAndLeavesTheFocusAlone) {
  Carousel carousel(window());
  carousel.BuildCarousel(posters_);
  Find(L"btn_scroll_right").SetFocus();
  carousel.StartTicking();
  // Waits for the real timer, as no tick is called by hand here.
  ASSERT_TRUE(test::RunUntil([this] { return Find<ui::ListBox>(L"dot_list").GetCurSel() != 0; }));
  // Turning a page changes the selection in the lists, which must not pull the focus away from the
  // button.
  EXPECT_EQ(window().GetFocusControl(), &Find(L"btn_scroll_right"));
}

TEST_F(ContentTest, ArrowsTurnThePagesAndAPosterOpensItsLink) {
  Carousel carousel(window());
  carousel.BuildCarousel(posters_);
  Settle();
  // Each click comes while the last one's slide is still under way.
  for (const wchar_t* arrow : {L"btn_scroll_right", L"btn_scroll_right", L"btn_scroll_left"}) {
    Click(arrow);
    Advance(std::chrono::milliseconds(48));
  }
  // Each click counts from the page that the last one aimed at: 0 + 1 + 1 - 1 = 1.
  EXPECT_EQ(RestingPage(), 1);
  EXPECT_EQ(Pixel(CenterOf(L"scroll_pages")), test::kBlue);
  // Pressing the button is enough to open the link; no release is needed.
  MouseDown(CenterOf(L"scroll_pages"));
  EXPECT_THAT(openedUrls_, ElementsAre(L"https://example.com/terms"));

  // Building again replaces the old pages. With a single page there is nowhere to turn, so both
  // arrows are disabled.
  carousel.BuildCarousel(std::span(posters_).first(1));
  EXPECT_EQ(RestingPage(), 0);
  EXPECT_EQ(Arrows(), std::pair(false, false));
  carousel.BuildCarousel({});
  // With no pages at all a tick must do nothing, and the arrows are hidden.
  carousel.CarouselTick();
  EXPECT_FALSE(Find(L"btn_scroll_left").IsVisible());
}

TEST_F(ContentTest, NewsTabsSwitchPagesAndKeepTheLastFourLines) {
  std::vector<NewsTab> tabs{{"Notices", {}}, {"Events", {}}, {"新闻", {}}};
  for (const std::string line : {"1", "2", "3", "4", "5", "6"})
    tabs[2].items.push_back({"Line " + line, "12-0" + line, "Tip", "Service"});
  NewsTabs news(window());
  news.BuildNewsTabs(tabs);
  const auto name = [this](int index) { return FindPart<ui::Label>(Item(L"tab_labels", index), L"tab_name"); };
  // The shown tab is marked twice: by its line and by a name in the disabled state, which serves
  // as the selected look.
  const auto expect_tab = [&](int shown) {
    EXPECT_EQ(Find<ui::TabBox>(L"tab_pages").GetCurSel(), shown);
    for (int index = 0; index < 3; ++index) {
      EXPECT_EQ(FindPart(Item(L"tab_labels", index), L"tab_line")->IsVisible(), index == shown);
      EXPECT_EQ(name(index)->GetState() == ui::ControlStateType::kDisabled, index == shown);
    }
  };
  expect_tab(0);

  MouseMove(Center(Item(L"tab_labels", 1)));
  EXPECT_EQ(name(1)->GetState(), ui::ControlStateType::kHot);
  Click(Center(Item(L"tab_labels", 2)));
  // The pointer has moved from tab 1 to tab 2, so the hover look must be gone.
  EXPECT_EQ(name(1)->GetState(), ui::ControlStateType::kNormal);
  MouseLeave();
  expect_tab(2);

  ui::Box& page = *Item(L"tab_pages", 2).AsBox();
  ASSERT_EQ(page.GetCount(), 4);
  auto* const content = FindPart<ui::Label>(*page.GetItemAt(0), L"news_content");
  // Six lines were given and the last four are kept, in their order: 3, 4, 5 and 6.
  EXPECT_EQ(content->GetText(), L"Line 3");
  // Only the text is a link; the date beside it opens nothing.
  Click(Center(*FindPart(*page.GetItemAt(0), L"news_date")));
  EXPECT_TRUE(openedUrls_.empty());
  MouseDown(Center(*content));
  EXPECT_EQ(openedUrls_.size(), 1u);

  // A rebuild starts at the first tab again, although the third was selected.
  news.BuildNewsTabs(tabs);
  expect_tab(0);
}

}  // namespace
}  // namespace MainComponents
