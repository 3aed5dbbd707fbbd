// Control: its state, colours, border and opacity, and how they are painted.
#include <algorithm>
#include <utility>

#include "ui/core/control.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/render/render_context.h"
#include "ui/render/render_factory.h"
#include "ui/resources/dpi_manager.h"

namespace ui {

void Control::SetState(ControlStateType state) {
  if (state == ControlStateType::kNormal) hotAlpha_ = 0;
  if (state == ControlStateType::kHot) hotAlpha_ = kOpaque;
  state_ = state;
  Invalidate();
}

bool Control::HasHotState() const { return stateColors_.HasHotColor() || stateImages_.HasHotImage(); }

std::optional<int> Control::GetHotFadeAlpha() const {
  return animations_.GetPlayer(AnimationKind::kHot) ? std::optional(hotAlpha_) : std::nullopt;
}

void Control::SetBkColor(std::wstring_view color) {
  if (color == bkColor_) return;
  bkColor_ = color;
  Invalidate();
}

void Control::SetStateColor(ControlStateType state, std::wstring_view color) {
  if (color == stateColors_[state]) return;
  if (state == ControlStateType::kHot) animations_.SetFadeHot(true);
  stateColors_[state] = color;
  Invalidate();
}

void Control::SetBorderColor(std::wstring_view color) {
  if (color == border_.color) return;
  border_.color = color;
  Invalidate();
}

void Control::SetBorderSize(int size) {
  border_.size = DpiManager::GetInstance().ScaleInt(size);
  SetBorderSizes({});
}

void Control::SetBorderSizes(const Rect& sides) {
  border_.sides = DpiManager::GetInstance().ScaleRect(sides);
  Invalidate();
}

void Control::SetBorderSide(int Rect::*side, int width) {
  border_.sides.*side = DpiManager::GetInstance().ScaleInt(width);
  Invalidate();
}

void Control::SetBorderRound(Size round) {
  border_.round = DpiManager::GetInstance().ScaleSize(round);
  Invalidate();
}

void Control::SetAlpha(int alpha) {
  alpha_ = alpha;
  Invalidate();
}

void Control::SetHotAlpha(int alpha) {
  hotAlpha_ = alpha;
  Invalidate();
}

void Control::SetRenderOffset(Point offset) {
  renderOffset_ = offset;
  Invalidate();
}

void Control::PaintWithAlpha(IRenderContext& context, const Rect& dirty) {
  const Rect visible = dirty.Intersection(itemRect_);
  if (alpha_ <= 0 || visible.IsEmpty()) return;

  if (alpha_ < kOpaque) {
    // The children fade with the control, and their changes do not reach its cache: the layer serves for one paint.
    cacheDirty_ = true;
    PaintThroughLayer(context, visible, /*with_children=*/true);
    cacheContext_.reset();
  } else if (IsUseCache() && std::max(itemRect_.Width(), itemRect_.Height()) <= kMaxSurfaceSide) {
    PaintThroughLayer(context, visible, /*with_children=*/false);
    PaintChildren(context, dirty);
  } else {
    PaintClipped(context, dirty, /*with_children=*/true);
  }
}

void Control::PaintClipped(IRenderContext& context, const Rect& dirty, bool with_children) {
  const AutoClip clip(context, itemRect_);
  const AutoClip round_clip(context, itemRect_, border_.round, border_.IsRound());
  const Point origin = context.OffsetWindowOrg(renderOffset_);
  // The offset brings other parts of the control into the dirty area.
  const Rect needed = dirty.Union(dirty.Translated(renderOffset_));
  Paint(context, needed);
  if (with_children) PaintChildren(context, needed);
  context.SetWindowOrg(origin);
}

void Control::PaintThroughLayer(IRenderContext& context, const Rect& visible, bool with_children) {
  IRenderContext* const layer = EnsureRenderContext();
  if (!layer) return;
  // Only a layer that is kept needs to hold more than this paint shows.
  const Rect area = with_children ? visible : itemRect_;
  if (layer->Resize(area.Width(), area.Height(), /*flip_bitmap=*/true)) cacheDirty_ = true;

  if (std::exchange(cacheDirty_, false)) {
    // Controls that draw with GDI ask the window's context whether the alpha channel matters.
    IRenderContext* const window_context = GetWindow() ? GetWindow()->GetRenderContext() : nullptr;
    const bool was_transparent = window_context && window_context->SetRenderTransparent(true);
    layer->Clear();
    layer->SetWindowOrg(area.TopLeft());
    PaintClipped(*layer, area, with_children);
    layer->SetWindowOrg({});
    if (window_context) window_context->SetRenderTransparent(was_transparent);
  }

  const Point source = visible.TopLeft() - area.TopLeft();
  context.AlphaBlend(visible.left, visible.top, visible.Width(), visible.Height(), layer->GetDC(), source.x, source.y,
                     visible.Width(), visible.Height(), static_cast<uint8_t>(std::min<int>(alpha_, kOpaque)));
}

IRenderContext* Control::EnsureRenderContext() {
  if (IRenderFactory* factory = GlobalManager::GetRenderFactory(); factory && !cacheContext_) {
    cacheContext_ = factory->CreateRenderContext();
    cacheContext_->SetRenderTransparent(true);
  }
  return cacheContext_.get();
}

void Control::Paint(IRenderContext& context, const Rect& dirty) {
  paintRect_ = dirty.Intersection(itemRect_);
  if (paintRect_.IsEmpty()) return;
  PaintBkColor(context);
  PaintBkImage(context);
  PaintStateColors(context);
  PaintStateImages(context);
  PaintText(context);
  PaintBorder(context);
}

void Control::PaintChildren(IRenderContext& /*context*/, const Rect& /*dirty*/) {}

void Control::PaintBkColor(IRenderContext& context) {
  const Color color = bkColor_.empty() ? 0 : GlobalManager::GetTextColor(bkColor_);
  if (color != 0) context.DrawColor(AlphaOf(color) == kOpaque ? paintRect_ : itemRect_, color, kOpaque);
}

void Control::PaintBkImage(IRenderContext& context) { DrawImage(context, bkImage_.GetImage()); }

void Control::PaintStateColors(IRenderContext& context) { stateColors_.PaintStatusColor(context, paintRect_, state_); }

void Control::PaintStateImages(IRenderContext& context) {
  stateImages_.PaintStatusImage(context, StateImageType::kBackground, state_);
  stateImages_.PaintStatusImage(context, StateImageType::kForeground, state_);
}

void Control::PaintText(IRenderContext& /*context*/) {}

void Control::PaintBorder(IRenderContext& context) { border_.Paint(context, itemRect_); }

}  // namespace ui
