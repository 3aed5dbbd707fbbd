// Box: the control that holds other controls.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/core/control.h"
#include "ui/core/layout/layout.h"

namespace ui {

// What a box tells its descendants about its scrolling.
struct ScrollState {
  bool vertical = false;  // The box has a scroll bar with a range on that axis.
  bool horizontal = false;
  Point position{};
};

class Box : public Control {
 public:
  explicit Box(std::unique_ptr<Layout> layout = std::make_unique<Layout>());
  ~Box() override;

  // Children. Index 0 is laid out and painted first.
  virtual int GetCount() const { return static_cast<int>(items_.size()); }
  // Null for an index out of range.
  virtual Control* GetItemAt(int index) const;
  // -1 for a control that is no child.
  virtual int GetItemIndex(const Control* control) const;
  ControlSpan GetItems() const { return items_; }
  // Here Add and AddAt, like Remove and RemoveAt, do not call each other virtually: a subclass overrides both.
  virtual bool Add(std::unique_ptr<Control> control);
  // Leaves `control` with the caller when it fails.
  virtual bool AddAt(std::unique_ptr<Control>&& control, int index);
  virtual bool SetItemIndex(Control* control, int index);
  // Changes the order only: the caller asks for the layout. Nothing happens unless both are children.
  virtual void SwapChild(Control* first, Control* second);

  // A removed child normally lives until the window's next clean-up message, so its own handler may remove it.
  virtual bool Remove(Control* control);
  virtual bool RemoveAt(int index);
  virtual void RemoveAll();
  // Removes a child through the virtual Remove and hands it to the caller; null when it is no child. It keeps its
  // window, so it must get another, or none, before that window dies.
  std::unique_ptr<Control> Detach(Control* control);
  // With auto-destroy off the box gives up removed children, also at its own destruction: the caller owns them then.
  virtual bool IsAutoDestroy() const { return autoDestroy_; }
  virtual void SetAutoDestroy(bool enabled) { autoDestroy_ = enabled; }
  // With delayed destruction off a removed child is destroyed at once.
  virtual bool IsDelayedDestroy() const { return delayedDestroy_; }
  virtual void SetDelayedDestroy(bool enabled) { delayedDestroy_ = enabled; }

  // The nearest visible and enabled list element from `index` on, or -1. A backward search that finds none goes
  // forward from the first child.
  virtual int FindSelectable(int index, bool forward = true) const;

  // Off: hit tests answer with the box itself.
  virtual bool IsMouseChildEnabled() const { return mouseChildEnabled_; }
  virtual void SetMouseChildEnabled(bool enabled) { mouseChildEnabled_ = enabled; }

  virtual Layout* GetLayout() const { return layout_.get(); }
  virtual void SetLayout(std::unique_ptr<Layout> layout);
  // The position less the layout's padding.
  virtual Rect GetContentRect() const;
  // A box that scrolls overrides this; descendants' hit tests and invalidation follow it.
  virtual ScrollState GetScrollState() const { return {}; }

  // Bubbled handlers hear the box's own events and those that its descendants pass upwards.
  void AddBubbledHandler(EventType type, EventCallback callback);
  void AddXmlBubbledHandler(EventType type, EventCallback callback);

  Box* AsBox() override { return this; }
  void SetWindowAndParent(Window* window, Box* parent, bool init) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetPos(Rect rect) override;
  Size EstimateSize(Size available) override;
  void SetVisible(bool visible) override;
  void SetInternalVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  bool GetTabStopFlag() const override { return false; }
  Control* FindControl(const ControlPredicate& matches, const FindOptions& options = {}) override;
  void DispatchEvent(EventArgs* event) override;
  void PaintChildren(IRenderContext& context, const Rect& dirty) override;
  void LoadImages() override;
  void UnloadImages() override;
  void ClearImages() override;

 private:
  std::unique_ptr<Control> TakeOut(int index);
  void Dispose(std::unique_ptr<Control> child);
  template <typename Action>
  void ForEachChild(Action action);
  void PassVisibilityDown();
  Control* FindInChildren(const ControlPredicate& matches, const FindOptions& options);

  std::unique_ptr<Layout> layout_;
  std::vector<std::unique_ptr<Control>> items_;
  HandlerMap bubbledHandlers_;
  HandlerMap xmlBubbledHandlers_;
  bool autoDestroy_ = true;
  bool delayedDestroy_ = true;
  bool mouseChildEnabled_ = true;
};

class VBox : public Box {
 public:
  VBox();
};

class HBox : public Box {
 public:
  HBox();
};

class TileBox : public Box {
 public:
  TileBox();
};

}  // namespace ui
