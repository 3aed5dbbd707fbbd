// Control: lifetime, geometry, searching and visibility.
#include "ui/core/control.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/string_util.h"
#include "ui/core/box.h"
#include "ui/core/window.h"
#include "ui/render/render_context.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

bool HasWholeSource(const Image& image) {
  const Rect& source = image.attribute.source;
  return std::ranges::none_of(std::array{source.left, source.top, source.right, source.bottom},
                              [](int side) { return side == ImageAttribute::kUnset; });
}

}  // namespace

Control::Control() : bkImage_(*this, [this] { OnGifFinished(); }), animations_(*this) {
  stateColors_.SetControl(this);
  stateImages_.SetControl(this);
}

Control::~Control() {
  if (Window* window = GetWindow()) window->ForgetControl(this);
}

Size Control::EstimateSize(Size available) {
  if (!IsAutoSized()) return GetFixedSize();
  if (!NeedsReEstimate()) return estimateCache_;

  Size image_size;
  if (Image* image = GetSizingImage()) {
    if (HasWholeSource(*image)) {
      // The part of the picture that the skin picked fixes the size for good.
      SetFixedWidth(image->attribute.source.Width());
      SetFixedHeight(image->attribute.source.Height());
      return GetFixedSize();
    }
    ResolveImage(*image);
    if (image->imageInfo) image_size = DpiManager::GetInstance().ScaleSize(image->imageInfo->GetSize());
  }

  bool estimate_again = false;
  const Size text_size = EstimateTextSize(available, estimate_again);
  SetReEstimateSize(estimate_again);

  estimateCache_ = GetFixedSize();
  if (estimateCache_.cx == kAuto) estimateCache_.cx = std::max(image_size.cx, text_size.cx);
  if (estimateCache_.cy == kAuto) estimateCache_.cy = std::max(image_size.cy, text_size.cy);
  return estimateCache_;
}

Size Control::EstimateTextSize(Size /*available*/, bool& /*estimate_again*/) { return {}; }

Rect Control::GetPos(bool contain_shadow) const {
  if (contain_shadow || !GetWindow()) return itemRect_;
  return itemRect_.Translated(-GetWindow()->GetShadowCorner().TopLeft());
}

void Control::SetPos(Rect rect) {
  rect.right = std::max(rect.right, rect.left);
  rect.bottom = std::max(rect.bottom, rect.top);
  if (rect == itemRect_) {
    isArranged_ = false;
    return;
  }
  const Rect old_rect = std::exchange(itemRect_, rect);
  if (!GetWindow()) return;

  if (!inResizeEvent_) {
    const LifeToken alive = GetWeakFlag();
    inResizeEvent_ = true;
    RaiseEvent(EventType::Resize);
    if (alive.expired()) return;
    inResizeEvent_ = false;
  }
  isArranged_ = false;
  InvalidateWithinAncestors(old_rect.Union(rect));
}

void Control::InvalidateWithinAncestors(const Rect& rect) {
  Rect dirty = rect.Translated(-GetScrollOffset());
  for (const Box* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    dirty = dirty.Intersection(ancestor->GetScrolledRect());
  }
  if (GetWindow() && !dirty.IsEmpty()) GetWindow()->Invalidate(dirty);
}

void Control::SetMargin(const Rect& margin, bool dpi_scale) {
  const Rect pixels = dpi_scale ? DpiManager::GetInstance().ScaleRect(margin) : margin;
  if (pixels == margin_) return;
  margin_ = pixels;
  RelayoutAncestor();
}

bool Control::IsPointInside(Point point) const { return itemRect_.Contains(point + GetScrollOffset()); }

bool Control::IsSearchable(const FindOptions& options) const {
  return (!options.visibleOnly || IsVisible()) && (!options.enabledOnly || IsEnabled()) &&
         (!options.hitPoint || itemRect_.Contains(*options.hitPoint));
}

Control* Control::FindControl(const ControlPredicate& matches, const FindOptions& options) {
  if (!IsSearchable(options) || (options.hitPoint && !IsMouseEnabled())) return nullptr;
  return matches(this) ? this : nullptr;
}

Control* Control::FindSubControl(std::wstring_view name) {
  if (name.empty()) return nullptr;
  return FindControl([name](Control* control) { return base::EqualsIgnoreCase(control->GetName(), name); });
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  const bool was_visible = IsVisible();
  visible_ = visible;
  focused_ = false;
  if (IsVisible() != was_visible) RelayoutAncestor();
  if (!IsVisible()) OnHidden();
}

void Control::SetInternalVisible(bool visible) {
  internVisible_ = visible;
  if (!IsVisible()) OnHidden();
}

void Control::OnHidden() {
  bkImage_.Suspend();
  // Last, as it runs handlers.
  Window* const window = GetWindow();
  if (window && window->GetFocusControl() == this) window->SetFocusControl(nullptr);
}

void Control::SetFadeVisible(bool visible) {
  if (visible) {
    animations_.Appear();
  } else {
    animations_.Disappear();
  }
}

}  // namespace ui
