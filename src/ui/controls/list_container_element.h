// ListContainerElement: one entry of a list, an option box that selects itself through its list.
#pragma once

#include "ui/controls/list_owner.h"
#include "ui/controls/option.h"

namespace ui {

// A click, a right click or Space selects it. Enter raises EventType::Return.
class ListContainerElement : public OptionBox {
 public:
  ListContainerElement();

  // Null and -1 while the element is in no list.
  IListOwner* GetOwner() const { return owner_; }
  int GetIndex() const { return index_; }

  // Raises EventType::DoubleClick.
  void InvokeDoubleClickEvent();

  // Asks the list to select the element. Only the list deselects it.
  void Selected(bool select, bool trigger = false) override;
  bool IsListElement() const override { return true; }
  // Hiding the selected element, unless it fades out, leaves the list without a selection.
  void SetFadeVisible(bool visible) override;
  void HandleEvent(EventArgs* event) override;

 private:
  friend class ListBox;

  void LeaveList();
  void Deselect();
  void OpenMenu();

  IListOwner* owner_ = nullptr;
  int index_ = -1;
};

}  // namespace ui
