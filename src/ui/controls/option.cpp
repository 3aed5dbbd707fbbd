// Option: membership of a group, and selecting within it.
#include "ui/controls/option.h"

#include <algorithm>
#include <vector>

#include "ui/core/attribute.h"
#include "ui/core/window.h"

namespace ui {
namespace {

// Returns a copy, because handlers run while callers walk the members and may change the window's
// own list. Without a window, a group name or a registered group it is empty.
std::vector<Control*> GetMembers(const Window* window, std::wstring_view group) {
  const std::vector<Control*>* members = window && !group.empty() ? window->GetOptionGroup(group) : nullptr;
  return members ? *members : std::vector<Control*>();
}

// A group may hold both kinds of option.
void Deselect(Control* member, bool trigger) {
  // Option and OptionBox are separate instantiations of the template with no option class in
  // common, so each needs its own cast.
  if (auto* option = dynamic_cast<Option*>(member)) {
    option->Selected(false, trigger);
  } else if (auto* box = dynamic_cast<OptionBox*>(member)) {
    box->Selected(false, trigger);
  }
}

}  // namespace

template <typename Base>
OptionTemplate<Base>::~OptionTemplate() {
  // The group holds plain pointers, so an option must be out of it before it dies.
  LeaveGroup();
}

template <typename Base>
void OptionTemplate<Base>::SetGroup(std::wstring_view group) {
  if (group == group_) return;
  // Must run before group_ changes, since the option is registered under the old name.
  LeaveGroup();
  group_ = group;
  JoinGroup();
  Selected(this->IsSelected(), /*trigger=*/true);
}

template <typename Base>
void OptionTemplate<Base>::JoinGroup() {
  // An option without a window joins nothing yet. SetWindowAndParent makes up for it once there is
  // a window.
  if (this->GetWindow() && !group_.empty()) this->GetWindow()->AddOptionGroup(group_, this);
}

template <typename Base>
void OptionTemplate<Base>::LeaveGroup() {
  if (this->GetWindow() && !group_.empty()) this->GetWindow()->RemoveOptionGroup(group_, this);
}

template <typename Base>
void OptionTemplate<Base>::SetWindow(Window* window) {
  // Before the base call, because LeaveGroup finds the old window through GetWindow.
  if (window != this->GetWindow()) LeaveGroup();
  CheckBoxTemplate<Base>::SetWindow(window);
}

template <typename Base>
void OptionTemplate<Base>::SetWindowAndParent(Window* window, Box* parent, bool init) {
  if (window != this->GetWindow()) LeaveGroup();
  CheckBoxTemplate<Base>::SetWindowAndParent(window, parent, init);
  // After the base call, so that GetWindow already yields the new window. Without `init` the
  // option is not joined here.
  if (init) JoinGroup();
}

template <typename Base>
void OptionTemplate<Base>::Selected(bool select, bool trigger) {
  // Stored before the peers are deselected. A handler that selects another option resets this
  // state, and DeselectPeers notices by it.
  this->StoreSelected(select);
  // DeselectPeers stands before `trigger` on purpose: a silent selection must still deselect the
  // group, and the other order would skip that.
  if (!select || (DeselectPeers(trigger) && trigger)) this->AnnounceSelected(select);
}

// False when a peer's handler destroyed this option or took the selection from it.
template <typename Base>
bool OptionTemplate<Base>::DeselectPeers(bool trigger) {
  const LifeToken alive = this->GetWeakFlag();
  for (Control* peer : GetMembers(this->GetWindow(), group_)) {
    // Handlers may have changed the group; whoever died has left it.
    if (peer == this || std::ranges::count(GetMembers(this->GetWindow(), group_), peer) == 0) continue;
    Deselect(peer, trigger);
    // The token is tested first, as IsSelected may not be called on a destroyed option.
    if (alive.expired() || !this->IsSelected()) return false;
  }
  return true;
}

template <typename Base>
void OptionTemplate<Base>::Activate() {
  if (!this->CanActivate() || !this->GetWindow()) return;
  const LifeToken alive = this->GetWeakFlag();
  this->RaiseEvent(EventType::Click);
  // The click handler may have destroyed or disabled the option, so both conditions are checked
  // again.
  if (!alive.expired() && this->CanActivate()) Selected(true, /*trigger=*/true);
}

template <typename Base>
void OptionTemplate<Base>::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<OptionTemplate> kAttributes[] = {{L"group", &OptionTemplate::SetGroup}};
  if (!ApplyAttribute(kAttributes, *this, name, value)) CheckBoxTemplate<Base>::SetAttribute(name, value);
}

// The members are defined in this file, not in the header, so both kinds must be instantiated
// here. A further Base needs a line here and an extern one in the header.
template class OptionTemplate<Control>;
template class OptionTemplate<Box>;

}  // namespace ui
