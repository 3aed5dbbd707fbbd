// The posters that take turns, with their dots and arrows.
#include "windows/main/carousel.h"

#include <chrono>

#include "base/string_util.h"
#include "base/thread_manager.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

// Keeps a list of posters and a list of dots in step, item n of one belonging to item n of the
// other. The timer, the dots and the arrows all end in ShowCarouselPage, which records the page,
// selects its dot, scrolls to it and sets the arrows. The timer wraps from the last poster to the
// first, while the arrows stop at the ends. A choice by the user also makes the timer skip some
// ticks.
constexpr std::chrono::seconds kTickPeriod{2};
// With a tick every two seconds, the fifth tick after a choice is the first to turn the page,
// which is 8 to 10 seconds later.
constexpr int kTicksSkippedAfterChoice = 4;

}  // namespace

void ScrollDot::SetCurrent(bool current) {
  // The skin draws a disabled dot filled.
  Enable(FindPart(*this, L"btn_dot"), !current);
}

void ScrollPage::Bind(const CarouselEntry& entry) {
  ui::Control* const image = FindPart(*this, L"bk_image");
  if (!image) return;
  image->SetBkImage(base::Utf8ToWide(entry.image));
  OpenLinkOnPress(*image, entry.key);
}

Carousel::Carousel(ui::Window& window)
    : pageList_(window.FindControl<ui::ListBox>(L"scroll_pages")),
      dotList_(pageList_ ? window.FindControl<ui::ListBox>(L"dot_list") : nullptr),
      scrollLeftButton_(window.FindControl<ui::Button>(L"btn_scroll_left")),
      scrollRightButton_(window.FindControl<ui::Button>(L"btn_scroll_right")) {
  // One check covers both lists. Leaving here also attaches no handlers, so ChoosePage can use
  // dotList_ without a check of its own.
  if (!dotList_) return;
  // Nothing but ShowCarouselPage moves the pages, or they would part from their dots.
  if (ui::ScrollBar* bar = pageList_->GetHorizontalScrollBar()) bar->SetInternalVisible(false);
  pageList_->SetKeyboardEnabled(false);
  pageList_->SetWheelScrollEnabled(false);

  // ShowCarouselPage selects dots with `trigger` false so as not to end up here. Otherwise each
  // step of the timer would count as a choice and pause the timer.
  dotList_->AddHandler(ui::EventType::Select, ToWeakCallback([this](ui::EventArgs*) {
                         ChoosePage(dotList_->GetCurSel());
                         return false;
                       }));
  OnClick(scrollLeftButton_, this, &Carousel::OnLeftClick);
  OnClick(scrollRightButton_, this, &Carousel::OnRightClick);
}

void Carousel::StartTicking() {
  if (!dotList_) return;
  // Each call posts another repeated task, so a second call would turn the pages twice as often.
  base::ThreadManager::PostRepeatedTask(base::LauncherThreadId::kUi, ToWeakCallback([this] { CarouselTick(); }),
                                        kTickPeriod);
}

void Carousel::BuildCarousel(std::span<const CarouselEntry> entries) {
  if (!dotList_) return;
  dotList_->RemoveAll();
  pageList_->RemoveAll();
  // While there is no page, the arrows ask for -2 or 0, and ChoosePage turns both down because the
  // lists are empty.
  currentPage_ = -1;
  carouselPause_ = 0;

  for (const CarouselEntry& entry : entries) {
    AddPart<ScrollDot>(*dotList_, L"main/scroll_dot.xml");
    AddPart<ScrollPage>(*pageList_, L"main/scroll_page.xml").Bind(entry);
  }
  for (ui::Button* arrow : {scrollLeftButton_, scrollRightButton_}) {
    if (arrow) arrow->SetFadeVisible(!entries.empty());
  }
  if (!entries.empty()) ShowCarouselPage(0, /*animate=*/false);
}

void Carousel::CarouselTick() {
  if (carouselPause_ > 0) {
    --carouselPause_;
  } else if (dotList_ && dotList_->GetCount() > 0) {
    // With three posters, page 2 is followed by (2 + 1) % 3 = 0. The count is checked first, as a
    // remainder by zero is undefined.
    ShowCarouselPage((currentPage_ + 1) % dotList_->GetCount(), /*animate=*/true);
  }
}

void Carousel::ChoosePage(int index) {
  // An index outside the list changes nothing and does not pause the timer either.
  if (index < 0 || index >= dotList_->GetCount()) return;
  ShowCarouselPage(index, /*animate=*/true);
  dotList_->GetItemAt(index)->SetFocus();
  carouselPause_ = kTicksSkippedAfterChoice;
}

void Carousel::ShowCarouselPage(int index, bool animate) {
  currentPage_ = index;
  // The timer must not take the keyboard from where the user is typing.
  dotList_->SelectItem(index, /*take_focus=*/false, /*trigger=*/false);
  ForEachPart<ScrollDot>(*dotList_, [=](ScrollDot& dot) { dot.SetCurrent(dot.GetIndex() == index); });
  ScrollToPage(index, animate);
  // On the first page the left arrow is off, on the last the right one, and with a single poster
  // both.
  Enable(scrollLeftButton_, index > 0);
  Enable(scrollRightButton_, index < dotList_->GetCount() - 1);
}

void Carousel::ScrollToPage(int index, bool animate) {
  // A step would be added to one that is still under way, and overshoot.
  pageList_->StopScroll();
  // The distance is taken from where the list really stands, so a scroll stopped halfway does no
  // harm. With a unit of 300, going to page 2 from position 450 gives 600 - 450 = 150 to the
  // right; going to page 0 gives -450, so 450 to the left.
  const int distance = pageList_->GetHorizontalScrollUnit() * index - pageList_->GetScrollPos().x;
  if (distance > 0) pageList_->LineRight(distance, animate);
  if (distance < 0) pageList_->LineLeft(-distance, animate);
}

}  // namespace MainComponents
