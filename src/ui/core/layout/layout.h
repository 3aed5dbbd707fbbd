// Layout: places the children of a box. The base class lays each child over the whole area.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ui/resources/geometry.h"

namespace ui {

class Box;
class Control;

using ControlSpan = std::span<const std::unique_ptr<Control>>;

class Layout {
 public:
  virtual ~Layout() = default;

  // Places one control in `area` by its own size, margin and alignment; returns the size it got.
  static Size SetFloatPos(Control* control, const Rect& area);

  void SetOwner(Box* owner) { owner_ = owner; }

  // False for a name that is not the layout's.
  virtual bool SetAttribute(std::wstring_view name, std::wstring_view value);

  // Places the visible children in `area`, which is already inside the padding; returns the size they take.
  virtual Size SetPos(ControlSpan children, const Rect& area);
  // The size that the box needs for its visible children, padding included.
  virtual Size SizeFromChildren(ControlSpan children, Size available);

  virtual Rect GetPadding() const { return padding_; }
  virtual void SetPadding(const Rect& padding, bool dpi_scale = true);
  // The gap between neighbours. The setter takes 96-DPI pixels.
  virtual int GetChildMargin() const { return childMargin_; }
  virtual void SetChildMargin(int margin);

 protected:
  Box* GetOwner() const { return owner_; }
  void ArrangeOwner();
  // The room that the gaps between `count` neighbours take.
  int GetGaps(size_t count) const;

 private:
  Box* owner_ = nullptr;
  Rect padding_{};
  int childMargin_ = 0;
};

}  // namespace ui
