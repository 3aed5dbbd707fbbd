// Sizes, limits and the requests for layout and painting.
#include "ui/core/place_holder.h"

#include <algorithm>

#include "ui/core/box.h"
#include "ui/core/window.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

// kStretch and kAuto are no lengths: scaling would turn one into the other.
int ScaleLength(int length) { return length > 0 ? DpiManager::GetInstance().ScaleInt(length) : length; }

}  // namespace

void PlaceHolder::SetWindowAndParent(Window* window, Box* parent, bool init) {
  window_ = window;
  parent_ = parent;
  // Init runs last, so that it finds the window and the parent already set.
  if (init && parent) Init();
}

void PlaceHolder::SetFixedWidth(int width, bool arrange, bool dpi_scale) {
  SetFixedLength(fixedSize_.cx, width, arrange, dpi_scale);
}

void PlaceHolder::SetFixedHeight(int height, bool dpi_scale) {
  SetFixedLength(fixedSize_.cy, height, /*arrange=*/true, dpi_scale);
}

void PlaceHolder::SetFixedLength(int& length, int value, bool arrange, bool dpi_scale) {
  // kAuto and kStretch pass this test and are stored unscaled; anything below kAuto is ignored.
  if (value < kAuto) return;
  if (dpi_scale) value = ScaleLength(value);
  if (value == length) return;
  length = value;
  reEstimateSize_ = true;
  // A layout that only tries out a width while measuring passes false, or the trial would request
  // another layout.
  if (arrange) RelayoutAncestor();
}

void PlaceHolder::SetMinWidth(int width) {
  if (width >= 0) SetLimit(minSize_.cx, width);
}

void PlaceHolder::SetMinHeight(int height) {
  if (height >= 0) SetLimit(minSize_.cy, height);
}

void PlaceHolder::SetMaxWidth(int width) { SetLimit(maxSize_.cx, width); }

void PlaceHolder::SetMaxHeight(int height) { SetLimit(maxSize_.cy, height); }

void PlaceHolder::SetLimit(int& limit, int value) {
  value = ScaleLength(value);
  if (value == limit) return;
  limit = value;
  // A float control takes no room from its siblings, so a new limit need not reach the ancestor
  // unless the control is sized by its content.
  if (isFloat_) {
    Arrange();
  } else {
    RelayoutAncestor();
  }
}

// The maximum is applied last and wins over a larger minimum: limits of 50 and 30 turn 40 into 30.
// A negative maximum sets no limit.
int PlaceHolder::ClampWidth(int width) const {
  width = std::max(width, minSize_.cx);
  return maxSize_.cx >= 0 ? std::min(width, maxSize_.cx) : width;
}

int PlaceHolder::ClampHeight(int height) const { return std::min(std::max(height, minSize_.cy), maxSize_.cy); }

void PlaceHolder::SetFloat(bool is_float) {
  if (is_float == isFloat_) return;
  isFloat_ = is_float;
  RelayoutAncestor();
}

// May return kStretch or kAuto, which the caller has to resolve before using the size as a length.
Size PlaceHolder::EstimateSize(Size /*available*/) { return fixedSize_; }

Rect PlaceHolder::GetPos(bool /*contain_shadow*/) const { return itemRect_; }

Point PlaceHolder::GetScrollOffset() const {
  for (const PlaceHolder* branch = this; branch->parent_; branch = branch->parent_) {
    const ScrollState scroll = branch->parent_->GetScrollState();
    // The nearest scrolling ancestor decides. `branch` is its direct child on the way up; when
    // that child floats, it stays in place and so does everything inside it.
    if (scroll.vertical || scroll.horizontal) return branch->isFloat_ ? Point{} : scroll.position;
  }
  return {};
}

// An element at top 300 in a box scrolled down by 120 shows at 180.
Rect PlaceHolder::GetScrolledRect() const { return GetPos().Translated(-GetScrollOffset()); }

void PlaceHolder::Arrange() {
  if (IsAutoSized()) {
    RelayoutAncestor();
  } else {
    RelayoutSelf();
  }
}

void PlaceHolder::RelayoutAncestor() {
  reEstimateSize_ = true;
  PlaceHolder* const root = window_ ? window_->GetRoot() : nullptr;
  // Without a window root the climb is skipped, and only the parent, or this element if it has
  // none, is marked.
  if (!root) {
    (parent_ ? parent_ : this)->RelayoutSelf();
    return;
  }
  PlaceHolder* ancestor = parent_;
  // Each ancestor sized by its content may change too, so its estimate is dropped. The climb ends
  // at the first one with a size of its own: for a label in an auto-sized box in a fixed panel,
  // layout restarts at the panel.
  for (; ancestor && ancestor->IsAutoSized(); ancestor = ancestor->parent_) ancestor->reEstimateSize_ = true;
  (ancestor ? ancestor : root)->RelayoutSelf();
}

void PlaceHolder::RelayoutSelf() {
  // A hidden element requests nothing and keeps its flags as they are.
  if (!IsVisible()) return;
  reEstimateSize_ = true;
  isArranged_ = true;
  Invalidate();
  if (window_) window_->NeedLayout();
}

void PlaceHolder::Invalidate() {
  // Also while hidden, or the layer would show the old look when the element comes back.
  cacheDirty_ = true;
  if (window_ && IsVisible()) window_->Invalidate(GetScrolledRect());
}

void PlaceHolder::RelayoutOrInvalidate() {
  // Set here because RelayoutAncestor invalidates the ancestor, which does not mark this element's
  // own cache.
  cacheDirty_ = true;
  if (IsAutoSized()) {
    RelayoutAncestor();
  } else {
    Invalidate();
  }
}

}  // namespace ui
