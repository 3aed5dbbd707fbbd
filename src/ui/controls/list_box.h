// ListBox: a scrolling box of list elements, at most one of which is selected.
#pragma once

#include <memory>
#include <string_view>

#include "ui/controls/list_container_element.h"
#include "ui/controls/list_owner.h"
#include "ui/core/scrollable_box.h"

namespace ui {

// Other controls may be children too; they cannot be selected.
class ListBox : public ScrollableBox, public IListOwner {
 public:
  explicit ListBox(std::unique_ptr<Layout> layout = std::make_unique<Layout>());
  ~ListBox() override;

  int GetCurSel() const override { return currentSelection_; }
  bool SelectItem(int index, bool take_focus = false, bool trigger = true) override;
  void ForwardEvent(EventArgs* event) override { DispatchEvent(event); }
  void EnsureVisible(const Rect& rect) override;
  void StopScroll() override { StopScrollAnimation(); }

  // Null when the child there is no list element.
  ListContainerElement* GetElementAt(int index) const;
  // The wheel moves the selection instead of scrolling.
  void SetScrollSelect(bool scroll_select) { scrollSelect_ = scroll_select; }

  // False when there is no such child or nothing to scroll vertically.
  virtual bool ScrollItemToTop(const Control* control);
  virtual bool ScrollItemToTopByName(std::wstring_view name);
  // The first child that is not scrolled out above; null when there is none.
  virtual Control* GetTopItem() const;

  // The selection stays with its element. When that is removed, the element that takes its place is selected, or else
  // the nearest before it.
  bool Add(std::unique_ptr<Control> control) override;
  bool AddAt(std::unique_ptr<Control>&& control, int index) override;
  bool Remove(Control* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;
  bool SetItemIndex(Control* control, int index) override;
  void SwapChild(Control* first, Control* second) override;

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void HandleEvent(EventArgs* event) override;

 protected:
  bool OnButtonDown(EventArgs* event) override;

 private:
  void ClearSelection();
  bool SelectByEvent(const EventArgs& event);
  void RenumberFrom(int first);
  void FollowNewOrder(const Control* selected);
  void ReleaseElements();

  bool scrollSelect_ = false;
  int currentSelection_ = -1;
};

}  // namespace ui
