// ListContainerElement: turns input into requests to its list.
#include "ui/controls/list_container_element.h"

namespace ui {

ListContainerElement::ListContainerElement() {
  // Clears just the centering bit and keeps the other text flags.
  SetTextStyle(GetTextStyle() & ~DT_CENTER);
  // A finger or pen on an element scrolls the list.
  SetReceivePointer(false);
}

void ListContainerElement::Selected(bool select, bool trigger) {
  // Changes nothing itself. The list deselects the old element and then calls OptionBox::Selected
  // on this one, so the two stay in step. A call with `select` false is ignored.
  if (select && IsEnabled() && owner_) owner_->SelectItem(index_, /*take_focus=*/false, trigger);
}

// Qualified, because the override above ignores a deselection.
void ListContainerElement::Deselect() { OptionBox::Selected(false); }

void ListContainerElement::LeaveList() {
  owner_ = nullptr;
  index_ = -1;
  // Only stores the state. Going through Selected would also announce it, while the list is being
  // emptied or destroyed.
  StoreSelected(false);
}

void ListContainerElement::SetFadeVisible(bool visible) {
  const LifeToken alive = GetWeakFlag();
  OptionBox::SetFadeVisible(visible);
  if (alive.expired() || IsVisible() || !IsSelected()) return;
  StoreSelected(false);
  // An index of -1 names no element, so the list clears its selection and stops there.
  if (owner_) owner_->SelectItem(-1);
}

void ListContainerElement::InvokeDoubleClickEvent() {
  if (GetWindow()) RaiseEvent(EventType::DoubleClick);
}

void ListContainerElement::HandleEvent(EventArgs* event) {
  if (IgnoresEvent(*event) && owner_) {
    owner_->ForwardEvent(event);
  } else if (event->type == EventType::InnerDoubleClick) {
    if (CanActivate()) InvokeDoubleClickEvent();
  } else if (event->type == EventType::KeyDown && event->key == VK_RETURN && IsEnabled()) {
    if (CanActivate() && GetWindow()) RaiseEvent(EventType::Return);
  } else if (event->type == EventType::InnerMenu && IsEnabled()) {
    OpenMenu();
  } else {
    OptionBox::HandleEvent(event);
  }
}

void ListContainerElement::OpenMenu() {
  const LifeToken alive = GetWeakFlag();
  // Selecting comes first so that a menu handler finds the selection on this element. The handlers
  // it runs may destroy the element, hence the token.
  Selected(true, /*trigger=*/true);
  if (!alive.expired()) RaiseEvent(EventType::Menu);
}

}  // namespace ui
