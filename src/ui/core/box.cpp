// Box: keeps its children, and passes on to them what happens to it.
#include "ui/core/box.h"

#include <algorithm>
#include <utility>

#include "ui/core/attribute.h"
#include "ui/core/control_ref.h"
#include "ui/core/layout/stack_layout.h"
#include "ui/core/layout/tile_layout.h"
#include "ui/core/window.h"

namespace ui {

Box::Box(std::unique_ptr<Layout> layout) { Box::SetLayout(std::move(layout)); }

Box::~Box() {
  delayedDestroy_ = false;
  for (auto& child : std::exchange(items_, {})) Dispose(std::move(child));
}

// For actions that may run handlers, which in turn may change the list or destroy the box.
template <typename Action>
void Box::ForEachChild(Action action) {
  const LifeToken alive = GetWeakFlag();
  std::vector<ControlRef> children;
  for (const auto& child : items_) children.emplace_back(child.get());
  for (const ControlRef& child : children) {
    if (alive.expired()) return;
    if (child) action(*child.get());
  }
}

Control* Box::GetItemAt(int index) const {
  return index >= 0 && index < std::ssize(items_) ? items_[index].get() : nullptr;
}

int Box::GetItemIndex(const Control* control) const {
  const auto found = std::ranges::find(items_, control, &std::unique_ptr<Control>::get);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool Box::Add(std::unique_ptr<Control> control) { return Box::AddAt(std::move(control), Box::GetCount()); }

bool Box::AddAt(std::unique_ptr<Control>&& control, int index) {
  if (!control || index < 0 || index > Box::GetCount()) return false;
  Control* const child = items_.insert(items_.begin() + index, std::move(control))->get();
  if (Window* window = GetWindow()) {
    child->SetWindowAndParent(window, this, /*init=*/true);
    window->RegisterNames(child);
  }
  if (Control::IsVisible()) {
    Arrange();
  } else {
    SetReEstimateSize(true);
    child->SetInternalVisible(false);
  }
  return true;
}

bool Box::SetItemIndex(Control* control, int index) {
  const int old_index = Box::GetItemIndex(control);
  if (old_index < 0 || !Box::GetItemAt(index)) return false;
  std::unique_ptr<Control> child = TakeOut(old_index);
  items_.insert(items_.begin() + index, std::move(child));
  return true;
}

void Box::SwapChild(Control* first, Control* second) {
  const int first_index = Box::GetItemIndex(first);
  const int second_index = Box::GetItemIndex(second);
  if (first_index >= 0 && second_index >= 0) std::swap(items_[first_index], items_[second_index]);
}

bool Box::Remove(Control* control) {
  const int index = Box::GetItemIndex(control);
  if (index < 0) return false;
  Dispose(TakeOut(index));
  return true;
}

bool Box::RemoveAt(int index) {
  Control* const child = GetItemAt(index);
  return child && Box::Remove(child);
}

void Box::RemoveAll() {
  for (auto& child : std::exchange(items_, {})) Dispose(std::move(child));
  Arrange();
}

std::unique_ptr<Control> Box::Detach(Control* control) {
  const LifeToken alive = GetWeakFlag();
  const bool auto_destroy = std::exchange(autoDestroy_, false);
  const bool removed = Remove(control);
  if (!alive.expired()) autoDestroy_ = auto_destroy;
  return std::unique_ptr<Control>(removed ? control : nullptr);
}

std::unique_ptr<Control> Box::TakeOut(int index) {
  Arrange();
  std::unique_ptr<Control> child = std::move(items_[index]);
  items_.erase(items_.begin() + index);
  return child;
}

void Box::Dispose(std::unique_ptr<Control> child) {
  if (!autoDestroy_) {
    // The child lives on, so it must keep nothing of this box.
    Control* const released = child.release();
    if (released->GetParent() == this) released->SetWindowAndParent(released->GetWindow(), nullptr, /*init=*/false);
    if (!IsVisible()) released->SetInternalVisible(true);
  } else if (Window* window = GetWindow(); window && delayedDestroy_) {
    child->SetWindowAndParent(window, nullptr, /*init=*/false);
    window->AddDelayedCleanup(std::move(child));
  }
}

int Box::FindSelectable(int index, bool forward) const {
  const int count = Box::GetCount();
  if (count == 0) return -1;
  for (index = std::clamp(index, 0, count - 1); index >= 0 && index < count; index += forward ? 1 : -1) {
    const Control& child = *items_[index];
    if (child.IsListElement() && child.IsVisible() && child.IsEnabled()) return index;
  }
  return forward ? -1 : FindSelectable(0, /*forward=*/true);
}

void Box::SetLayout(std::unique_ptr<Layout> layout) {
  layout_ = std::move(layout);
  layout_->SetOwner(this);
}

Rect Box::GetContentRect() const { return GetPos().Deflated(layout_->GetPadding()); }

void Box::SetWindowAndParent(Window* window, Box* parent, bool init) {
  ForEachChild([&](Control& child) { child.SetWindowAndParent(window, this, init); });
  Control::SetWindowAndParent(window, parent, init);
}

void Box::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<Box> kAttributes[] = {{L"mousechild", &Box::SetMouseChildEnabled}};
  if (layout_->SetAttribute(name, value) || ApplyAttribute(kAttributes, *this, name, value)) return;
  Control::SetAttribute(name, value);
}

void Box::SetPos(Rect rect) {
  const LifeToken alive = GetWeakFlag();
  Control::SetPos(rect);
  if (!alive.expired() && !items_.empty()) layout_->SetPos(items_, itemRect_.Deflated(layout_->GetPadding()));
}

Size Box::EstimateSize(Size available) {
  if (!IsAutoSized()) return GetFixedSize();
  if (!NeedsReEstimate()) return estimateCache_;

  const Size room = Rect::FromSize(available).Deflated(layout_->GetPadding()).GetSize();
  const Size content = layout_->SizeFromChildren(items_, room);
  estimateCache_ = GetFixedSize();
  if (estimateCache_.cx == kAuto) estimateCache_.cx = content.cx;
  if (estimateCache_.cy == kAuto) estimateCache_.cy = content.cy;

  // The estimate lasts only as long as those that it was made from.
  SetReEstimateSize(std::ranges::any_of(items_, [](const auto& child) {
    return child->IsVisible() && child->IsAutoSized() && child->NeedsReEstimate();
  }));
  return estimateCache_;
}

void Box::SetVisible(bool visible) {
  const LifeToken alive = GetWeakFlag();
  Control::SetVisible(visible);
  if (!alive.expired()) PassVisibilityDown();
}

void Box::SetInternalVisible(bool visible) {
  const LifeToken alive = GetWeakFlag();
  Control::SetInternalVisible(visible);
  if (!alive.expired()) PassVisibilityDown();
}

// Only what the flags say: a subclass may hide for reasons of its own, whose end the children would not hear of.
void Box::PassVisibilityDown() {
  ForEachChild([this](Control& child) { child.SetInternalVisible(Control::IsVisible()); });
}

void Box::SetEnabled(bool enabled) {
  if (enabled == IsEnabled()) return;
  Control::SetEnabled(enabled);
  ForEachChild([enabled](Control& child) { child.SetEnabled(enabled); });
}

Control* Box::FindControl(const ControlPredicate& matches, const FindOptions& options) {
  if (!IsSearchable(options)) return nullptr;
  Control* found = options.parentFirst ? Control::FindControl(matches, options) : nullptr;
  if (!found && (!options.hitPoint || IsMouseChildEnabled())) found = FindInChildren(matches, options);
  if (!found && !options.parentFirst) found = Control::FindControl(matches, options);
  return found;
}

Control* Box::FindInChildren(const ControlPredicate& matches, const FindOptions& options) {
  FindOptions scrolled = options;
  bool in_padding = false;
  if (options.hitPoint) {
    scrolled.hitPoint = *options.hitPoint + GetScrollState().position;
    in_padding = !itemRect_.Deflated(layout_->GetPadding()).Contains(*options.hitPoint);
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    Control& child = *items_[options.topFirst ? items_.size() - 1 - i : i];
    // Float children stay where they are while the others scroll.
    Control* const found = child.FindControl(matches, child.IsFloat() ? options : scrolled);
    if (found && (!in_padding || found->IsFloat())) return found;
  }
  return nullptr;
}

void Box::AddBubbledHandler(EventType type, EventCallback callback) { bubbledHandlers_.Add(type, std::move(callback)); }

void Box::AddXmlBubbledHandler(EventType type, EventCallback callback) {
  xmlBubbledHandlers_.Add(type, std::move(callback));
}

void Box::DispatchEvent(EventArgs* event) {
  if (!IsInternalEvent(event->type)) {
    const LifeToken alive = GetWeakFlag();
    const bool verdict = RunOwnHandlers(event, alive);
    // The bubbled handlers run even after a refusal, and can overrule it.
    if (alive.expired() || !bubbledHandlers_.Run(event, alive, verdict)) return;
    if (!xmlBubbledHandlers_.Run(event, alive)) return;
  }
  HandleEvent(event);
}

void Box::PaintChildren(IRenderContext& context, const Rect& dirty) {
  if (!dirty.Intersects(itemRect_)) return;
  for (const auto& child : items_) {
    if (child->IsVisible()) child->PaintWithAlpha(context, dirty);
  }
}

void Box::LoadImages() {
  Control::LoadImages();
  for (const auto& child : items_) child->LoadImages();
}

void Box::UnloadImages() {
  Control::UnloadImages();
  for (const auto& child : items_) child->UnloadImages();
}

void Box::ClearImages() {
  Control::ClearImages();
  for (const auto& child : items_) child->ClearImages();
}

VBox::VBox() : Box(std::make_unique<VLayout>()) {}

HBox::HBox() : Box(std::make_unique<HLayout>()) {}

TileBox::TileBox() : Box(std::make_unique<TileLayout>()) {}

}  // namespace ui
