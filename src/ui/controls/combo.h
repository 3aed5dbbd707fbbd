// Combo: a box that shows its selected item, and drops down a list of all its items.
#pragma once

#include <memory>
#include <string_view>

#include "ui/controls/list_box.h"

namespace ui {

class CComboWnd;

// The box operations act on the items, which are the children of the list. They belong to no window while the list is
// closed, so no window finds them by name. Opening raises EventType::Click; choosing an item raises EventType::Select
// with its index as wParam.
class Combo : public Box {
 public:
  Combo();
  ~Combo() override;

  ListBox& GetListBox() const { return *list_; }
  // -1 for none.
  int GetCurSel() const { return list_->GetCurSel(); }
  // Raises no event.
  bool SelectItem(int index);

  // Null while the list is closed.
  Window* GetPopup() const;
  // A width of 0 is the combo's own, the height is the most that the list takes. The setter takes 96-DPI pixels.
  Size GetDropBoxSize() const { return dropBoxSize_; }
  void SetDropBoxSize(Size size);
  // The list opens above the combo even when there is room below.
  bool IsPopupTop() const { return popupTop_; }

  int GetCount() const override { return list_->GetCount(); }
  Control* GetItemAt(int index) const override { return list_->GetItemAt(index); }
  int GetItemIndex(const Control* control) const override { return list_->GetItemIndex(control); }
  bool Add(std::unique_ptr<Control> control) override { return Combo::AddAt(std::move(control), GetCount()); }
  bool AddAt(std::unique_ptr<Control>&& control, int index) override;
  bool Remove(Control* control) override { return Combo::RemoveAt(GetItemIndex(control)); }
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  // Open and close the list.
  void Activate() override;
  void Deactivate() override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void ClearImages() override;

 protected:
  void PaintText(IRenderContext& context) override;

 private:
  friend class CComboWnd;

  static constexpr int kDefaultDropBoxHeight = 150;

  bool OnSelectItem(EventArgs* event);
  void PrepareRemoval();

  std::unique_ptr<Control> closedList_;  // The popup's tree owns the list while it shows.
  ListBox* const list_;
  std::unique_ptr<CComboWnd> popup_;
  Size dropBoxSize_{0, kDefaultDropBoxHeight};
  bool popupTop_ = false;
};

}  // namespace ui
