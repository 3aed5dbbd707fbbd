// ListBox: the selection, the elements' indexes, and scrolling to an element.
#include "ui/controls/list_box.h"

#include <algorithm>
#include <utility>

#include "ui/core/attribute.h"

namespace ui {
namespace {

// How far a view must move to show an interval. The far end wins when the interval is the longer.
int DistanceToShow(int start, int end, int view_start, int view_end) {
  // With a view of 0 to 100, an interval of 120 to 150 gives 50, one of -30 to -10 gives -30, and
  // one of 10 to 40 gives 0. The long interval 50 to 200 gives 100, which puts its end at the
  // view's end.
  return end > view_end ? end - view_end : std::min(start - view_start, 0);
}

}  // namespace

ListBox::ListBox(std::unique_ptr<Layout> layout) : ScrollableBox(std::move(layout)) {}

// With auto-destroy off the elements outlive the list.
ListBox::~ListBox() { ReleaseElements(); }

void ListBox::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<ListBox> kAttributes[] = {{L"scrollselect", &ListBox::SetScrollSelect}};
  if (!ApplyAttribute(kAttributes, *this, name, value)) ScrollableBox::SetAttribute(name, value);
}

// Null as well when GetItemAt yields null, since a dynamic_cast of null is null. Callers test the
// result instead of the index.
ListContainerElement* ListBox::GetElementAt(int index) const {
  return dynamic_cast<ListContainerElement*>(GetItemAt(index));
}

void ListBox::ClearSelection() {
  // The index becomes -1 before Deselect runs handlers. SelectItem relies on this: an index of 0
  // or more afterwards can only come from a handler.
  if (ListContainerElement* element = GetElementAt(std::exchange(currentSelection_, -1))) element->Deselect();
}

// Every step runs handlers. One that destroys the list or changes the selection has the last word.
bool ListBox::SelectItem(int index, bool take_focus, bool trigger) {
  const LifeToken alive = GetWeakFlag();
  const int old_index = currentSelection_;
  ClearSelection();
  // A handler of the deselection has destroyed the list or selected something itself, and that
  // selection stays.
  if (alive.expired() || currentSelection_ >= 0) return false;
  ListContainerElement* const element = GetElementAt(index);
  // The old selection is already gone here, so SelectItem(-1) is the way to select nothing.
  if (!element || !element->IsVisible() || !element->IsEnabled()) return false;

  // Looks the element up by the current index, because a handler that inserts or removes children
  // shifts it away from `index`. The token is tested first, as no member may be read once the list
  // is gone. `element` is only compared, never dereferenced.
  const auto still_selected = [&] { return !alive.expired() && GetElementAt(currentSelection_) == element; };
  currentSelection_ = index;
  // The qualified call bypasses ListContainerElement::Selected, which would call SelectItem again
  // without end.
  element->OptionBox::Selected(true, trigger);
  if (still_selected()) EnsureVisible(element->GetPos());
  if (take_focus && still_selected()) element->SetFocus();
  if (trigger && still_selected() && GetWindow()) RaiseEvent(EventType::Select, currentSelection_, old_index);
  // True says that the element was selected, not that it still is after the handlers.
  return true;
}

void ListBox::EnsureVisible(const Rect& rect) {
  // From here on the rectangle is where it appears on screen: a top of 250 in a list scrolled by
  // 200 becomes 50.
  const Rect shown = rect.Translated(-GetScrollPos());
  Rect view = GetContentRect();
  // The strip under a visible horizontal bar does not count as view, or the last element could
  // stay hidden behind the bar.
  if (const ScrollBar* bar = GetHorizontalScrollBar(); bar && bar->IsVisible()) view.bottom -= bar->GetFixedHeight();

  const Point distance{DistanceToShow(shown.left, shown.right, view.left, view.right),
                       DistanceToShow(shown.top, shown.bottom, view.top, view.bottom)};
  if (distance != Point{}) return SetScrollPos(GetScrollPos() + distance);
  const auto* outer = dynamic_cast<ListContainerElement*>(GetParent());
  // Reached when this list need not move. If it sits in an element of another list, that list is
  // asked next. `shown` has this list's scrolling taken out, which makes it a position in the
  // outer list's terms.
  if (outer && outer->GetOwner()) outer->GetOwner()->EnsureVisible(shown);
}

bool ListBox::ScrollItemToTop(const Control* control) {
  // The index test also guards the dereference below: a pointer that is no child of this list is
  // not followed.
  if (GetItemIndex(control) < 0 || GetScrollRange().cy == 0) return false;
  // A child at 250 in a content area that starts at 10 needs a scroll position of 240.
  const int offset = control->GetPos().top - GetContentRect().top;
  if (offset < 0) return false;
  SetScrollPosY(offset);
  return true;
}

bool ListBox::ScrollItemToTopByName(std::wstring_view name) {
  const ControlSpan children = GetItems();
  // Among children of the same name the first one counts.
  const auto found = std::ranges::find(children, name, &Control::GetName);
  return found != children.end() && ScrollItemToTop(found->get());
}

Control* ListBox::GetTopItem() const {
  // The view's upper edge in unscrolled terms, as the children's positions are. With a content top
  // of 10 and a scroll position of 200 it is 210, so a child from 180 to 220 is still partly in
  // view and qualifies.
  const int top = GetContentRect().top + GetScrollPos().y;
  for (const auto& child : GetItems()) {
    if (child->IsVisible() && !child->IsFloat() && child->GetPos().bottom >= top) return child.get();
  }
  return nullptr;
}

// The qualified call does not reach an override of AddAt in a derived class.
bool ListBox::Add(std::unique_ptr<Control> control) { return ListBox::AddAt(std::move(control), GetCount()); }

bool ListBox::AddAt(std::unique_ptr<Control>&& control, int index) {
  // An index equal to the count appends. On false nothing has been moved out of `control`, so the
  // caller of AddAt still owns it.
  if (!control || index < 0 || index > GetCount()) return false;
  // Before the insertion, which initialises the control.
  if (auto* element = dynamic_cast<ListContainerElement*>(control.get())) {
    element->owner_ = this;
    element->index_ = index;
  }
  // Keeps the index on the same element: with 3 selected, an insertion at 3 makes it 4 and one at
  // 4 leaves it. Without a selection -1 is below every valid index.
  if (currentSelection_ >= index) ++currentSelection_;
  ScrollableBox::AddAt(std::move(control), index);
  RenumberFrom(index);
  return true;
}

bool ListBox::Remove(Control* control) { return ListBox::RemoveAt(GetItemIndex(control)); }

bool ListBox::RemoveAt(int index) {
  // Must come before the removal, after which the element may no longer exist.
  if (ListContainerElement* element = GetElementAt(index)) element->LeaveList();
  if (!ScrollableBox::RemoveAt(index)) return false;
  RenumberFrom(index);
  // Taken before the next line changes currentSelection_. With 4 selected, removing 2 makes it 3,
  // while removing 5 leaves it.
  const bool was_selected = index == currentSelection_;
  if (index <= currentSelection_) --currentSelection_;
  if (was_selected) SelectItem(FindSelectable(index, /*forward=*/false));
  return true;
}

void ListBox::RemoveAll() {
  // The elements must drop their pointer to this list while they are still children and can be
  // reached.
  ReleaseElements();
  ScrollableBox::RemoveAll();
}

bool ListBox::SetItemIndex(Control* control, int index) {
  const int old_index = GetItemIndex(control);
  // The first half keeps a control that is no child, whose index is negative, from passing as
  // already in place when `index` is -1.
  if (old_index >= 0 && old_index == index) return true;
  // The child is remembered, not its index, since the move may put another child at that index.
  const Control* const selected = GetItemAt(currentSelection_);
  if (!ScrollableBox::SetItemIndex(control, index)) return false;
  FollowNewOrder(selected);
  return true;
}

void ListBox::SwapChild(Control* first, Control* second) {
  const Control* const selected = GetItemAt(currentSelection_);
  ScrollableBox::SwapChild(first, second);
  FollowNewOrder(selected);
}

void ListBox::FollowNewOrder(const Control* selected) {
  // With A, B, C and B selected, moving C to the front gives C, A, B. The elements get their new
  // indexes and the selection goes from 1 to 2.
  RenumberFrom(0);
  currentSelection_ = GetItemIndex(selected);
}

void ListBox::RenumberFrom(int first) {
  // Children that are no list elements take up a number too, so index_ is the position among all
  // children.
  for (int i = first; i < GetCount(); ++i) {
    if (ListContainerElement* element = GetElementAt(i)) element->index_ = i;
  }
}

void ListBox::ReleaseElements() {
  currentSelection_ = -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (ListContainerElement* element = GetElementAt(i)) element->LeaveList();
  }
}

void ListBox::HandleEvent(EventArgs* event) {
  if (IgnoresEvent(*event)) return ScrollableBox::HandleEvent(event);
  // A click between the elements does nothing, but the release must end the press that a double click began.
  if (event->type == EventType::ButtonDown || (event->type == EventType::ButtonUp && !IsMousePressed())) return;
  if (!SelectByEvent(*event)) ScrollableBox::HandleEvent(event);
}

bool ListBox::SelectByEvent(const EventArgs& event) {
  wchar_t key = event.type == EventType::KeyDown && IsKeyboardEnabled() ? event.key : 0;
  // The wheel is treated as an arrow key. The cast restores the sign: as an unsigned wParam, a
  // downward turn of -120 would count as positive.
  if (event.type == EventType::ScrollWheel && scrollSelect_) key = static_cast<int>(event.wParam) > 0 ? VK_UP : VK_DOWN;

  const auto select_from = [this](int index, bool forward) {
    // The event counts as handled even if no element could be selected, so the key does not go on
    // to the scrolling box.
    SelectItem(FindSelectable(index, forward), /*take_focus=*/true);
    return true;
  };
  switch (key) {
    case VK_HOME:
      return select_from(0, /*forward=*/false);
    case VK_END:
      return select_from(GetCount() - 1, /*forward=*/true);
    case VK_UP:
      return select_from(currentSelection_ - 1, /*forward=*/false);
    case VK_DOWN:
      // Without a selection this starts at -1 + 1 = 0.
      return select_from(currentSelection_ + 1, /*forward=*/true);
    default:
      return false;
  }
}

bool ListBox::OnButtonDown(EventArgs* event) {
  StopScroll();
  return ScrollableBox::OnButtonDown(event);
}

}  // namespace ui
