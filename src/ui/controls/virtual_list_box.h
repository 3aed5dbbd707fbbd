// VirtualListBox: a list of any number of equally high rows, shown through a few controls that are used over and over.
#pragma once

#include <memory>
#include <optional>

#include "ui/controls/list_box.h"
#include "ui/core/layout/stack_layout.h"

namespace ui {

// The application's side of a virtual list.
class VirtualListDataProvider {
 public:
  virtual std::unique_ptr<ListContainerElement> CreateElement() = 0;
  // Makes `element` show the row `index`, whatever it showed before.
  virtual void FillElement(Control* element, int index) = 0;
  virtual int GetElementCount() = 0;

 protected:
  ~VirtualListDataProvider() = default;
};

// Gives a virtual list the height of all its rows. While every row has a control it is a plain vertical layout.
class VirtualLayout : public VLayout {
 public:
  Size SetPos(ControlSpan children, const Rect& area) override;
};

// Set the provider and the height, then call InitElement. The selection belongs to a control, not to the row it shows.
class VirtualListBox : public ListBox {
 public:
  VirtualListBox();

  // Not owned.
  virtual void SetDataProvider(VirtualListDataProvider* provider) { provider_ = provider; }
  // In device pixels. Without a positive height only the first rows show, as in a plain list.
  virtual void SetElementHeight(int height);
  // Makes the controls. `max_count` should cover the view and two rows more.
  virtual void InitElement(int max_count);
  // For a change of the rows or of their number.
  virtual void Refresh();

  void RemoveAll() override;
  void SetScrollPos(Point position) override;
  void HandleEvent(EventArgs* event) override;

 protected:
  // VK_UP and VK_DOWN, which do nothing by themselves.
  virtual void OnArrowKeyDown(wchar_t /*key*/) {}
  virtual void OnArrowKeyUp(wchar_t /*key*/) {}

 private:
  friend class VirtualLayout;

  int GetRowCount() const;
  bool IsVirtual() const { return elementHeight_ > 0 && GetCount() < GetRowCount(); }
  int GetRowTop(int row) const;
  // False when a handler or the provider destroyed the list.
  bool MatchElementCount();

  Size LayOutRows(const Rect& area);
  int ChooseFirstRow() const;
  void ArrangeElements(bool force);
  void PlaceElements(int first_row);
  void FillElements(int first_row);

  bool ConsumeKey(const EventArgs& event);

  VirtualListDataProvider* provider_ = nullptr;
  int elementHeight_ = 0;
  int maxCount_ = 0;
  Rect rowArea_{};               // The view, as the layout last gave it.
  std::optional<int> firstRow_;  // That of the first control, which may lie above row 0. Empty until arranged.
};

}  // namespace ui
