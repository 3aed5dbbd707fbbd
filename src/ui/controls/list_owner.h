// What a list element needs of its list.
#pragma once

#include "ui/core/event.h"

namespace ui {

class IListOwner {
 public:
  // -1 when nothing is selected.
  virtual int GetCurSel() const = 0;
  // Deselects the current element first, even when `index` is the same. False, and no selection, unless `index` names
  // a visible and enabled element. With `trigger` the element and then the list raise EventType::Select, the list with
  // the new index as wParam and the old one as lParam.
  virtual bool SelectItem(int index, bool take_focus = false, bool trigger = true) = 0;
  // Lets the list handle an element's event.
  virtual void ForwardEvent(EventArgs* event) = 0;
  // Scrolls just far enough to show `rect`, which is given as if the list were not scrolled.
  virtual void EnsureVisible(const Rect& rect) = 0;
  virtual void StopScroll() = 0;

 protected:
  ~IListOwner() = default;
};

}  // namespace ui
