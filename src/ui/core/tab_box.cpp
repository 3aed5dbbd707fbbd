// TabBox: keeps track of the current page, and switches pages.
#include "ui/core/tab_box.h"

#include <utility>

#include "ui/core/attribute.h"
#include "ui/core/window.h"

namespace ui {
namespace {

constexpr double kSlideAcceleration = 0.015;

// Replaces a slide that the page is in, and with it what was to happen at its end.
void Slide(Control& page, int from, int to, std::function<void()> on_end) {
  AnimationPlayer& player = *page.GetAnimationManager().SetFadeInOutX(true, /*from_right=*/true);
  player.SetStartValue(from);
  player.SetEndValue(to);
  player.SetAcceleration(kSlideAcceleration);
  player.SetCompleteCallback(std::move(on_end));
  page.SetRenderOffsetX(from);
  player.Start();
}

}  // namespace

TabBox::TabBox(std::unique_ptr<Layout> layout) : Box(std::move(layout)) {}

void TabBox::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<TabBox> kAttributes[] = {{L"selectedid", &TabBox::currentIndex_},
                                                      {L"fadeswitch", &TabBox::SetFadeSwitch}};
  if (!ApplyAttribute(kAttributes, *this, name, value)) Box::SetAttribute(name, value);
}

// Unlike AddAt it never moves the current index, which "selectedid" may have set for a page still to come.
bool TabBox::Add(std::unique_ptr<Control> page) {
  Control* const added = page.get();
  const int index = GetCount();
  if (!Box::Add(std::move(page))) return false;
  if (currentIndex_ == -1 && added->IsSelfVisible()) currentIndex_ = index;
  if (index != currentIndex_ || !added->IsSelfVisible()) SetPageShown(*added, false);
  return true;
}

bool TabBox::AddAt(std::unique_ptr<Control>&& page, int index) {
  Control* const added = page.get();
  if (!Box::AddAt(std::move(page), index)) return false;
  if (currentIndex_ == -1 && added->IsSelfVisible()) {
    currentIndex_ = index;
    return true;
  }
  if (currentIndex_ >= index) ++currentIndex_;
  SetPageShown(*added, false);
  return true;
}

bool TabBox::Remove(Control* page) {
  const int index = GetItemIndex(page);
  if (!Box::Remove(page)) return false;
  if (index != currentIndex_) {
    if (index < currentIndex_) --currentIndex_;
    return true;
  }

  RelayoutAncestor();
  Control* const first = GetItemAt(0);
  currentIndex_ = first ? 0 : -1;
  if (!first) return true;
  if (fadeSwitch_) {
    // It may have slid out of sight, or be on its way.
    first->GetAnimationManager().SetFadeInOutX(false, /*from_right=*/true);
    first->SetRenderOffsetX(0);
  }
  SetPageShown(*first, true);
  return true;
}

void TabBox::RemoveAll() {
  currentIndex_ = -1;
  Box::RemoveAll();
  RelayoutAncestor();
}

bool TabBox::SelectItem(int index) {
  if (!GetItemAt(index)) return false;
  if (index == currentIndex_) return true;
  const int old_index = std::exchange(currentIndex_, index);

  // The focus moves, and its handlers may destroy the box or select yet another page.
  const LifeToken alive = GetWeakFlag();
  const auto overtaken = [&] { return alive.expired() || currentIndex_ != index; };
  for (int i = 0; !overtaken() && i < GetCount(); ++i) SwitchPage(i, old_index);
  if (overtaken() || !GetWindow()) return true;
  GetWindow()->FocusNextTabControl(/*forward=*/true);
  if (!overtaken()) RaiseEvent(EventType::Select, index, old_index);
  return true;
}

void TabBox::SwitchPage(int index, int old_index) {
  Control& page = *GetItemAt(index);
  const int entry = currentIndex_ < old_index ? GetPos().Width() : -GetPos().Width();
  if (index == currentIndex_) {
    if (fadeSwitch_) Slide(page, entry, 0, nullptr);
    SetPageShown(page, true);
  } else if (index == old_index && fadeSwitch_) {
    // Pages may come and go during the slide, so the index is looked up at its end.
    Slide(page, 0, -entry, ToWeakCallback([this, &page] { HidePage(GetItemIndex(&page)); }));
  } else {
    SetPageShown(page, false);
  }
}

void TabBox::HidePage(int index) {
  if (Control* page = GetItemAt(index)) SetPageActive(*page, false);
}

void TabBox::SetPageShown(Control& page, bool shown) {
  SetPageActive(page, shown);
  if (!fadeSwitch_) page.SetFadeVisible(shown);
}

void TabBox::SetPageActive(Control& page, bool active) {
  page.SetMouseEnabled(active);
  if (Box* box = page.AsBox()) box->SetMouseChildEnabled(active);
  page.SetAlpha(active ? kOpaque : 0);
}

}  // namespace ui
