// The posters that take turns, with their dots and arrows.
#pragma once

#include <span>

#include "base/weak_callback.h"
#include "engine/common_config.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/core/window.h"

namespace MainComponents {

class ScrollDot : public ui::ListContainerElement {
 public:
  void SetCurrent(bool current);
};

class ScrollPage : public ui::ListContainerElement {
 public:
  // A press on the picture opens the entry's link.
  void Bind(const CarouselEntry& entry);
};

// Does nothing unless the skin has both lists. The skin sets the page list's "hscrollunit" to the width of a page.
class Carousel : public base::SupportWeakCallback {
 public:
  explicit Carousel(ui::Window& window);

  void BuildCarousel(std::span<const CarouselEntry> entries);
  // Runs CarouselTick every two seconds from now on.
  void StartTicking();
  // Shows the next page, unless the user has just chosen one.
  void CarouselTick();

 private:
  void ShowCarouselPage(int index, bool animate);
  void ScrollToPage(int index, bool animate);
  void ChoosePage(int index);
  void OnLeftClick() { ChoosePage(currentPage_ - 1); }
  void OnRightClick() { ChoosePage(currentPage_ + 1); }

  ui::ListBox* const pageList_;
  ui::ListBox* const dotList_;  // Null too without the page list.
  ui::Button* const scrollLeftButton_;
  ui::Button* const scrollRightButton_;
  int currentPage_ = -1;
  int carouselPause_ = 0;  // Ticks still to skip.
};

}  // namespace MainComponents
