// The picture and the colour that a control shows in each of its states.
#include "ui/render/state_looks.h"

#include <algorithm>

#include "ui/render/render_context.h"

namespace ui {
namespace {

using enum ControlStateType;

// Only the normal and the hot look fade into each other.
std::optional<int> GetHotFadeAlpha(const IStateOwner* control, ControlStateType state) {
  if (!control || (state != kNormal && state != kHot)) return {};
  return control->GetHotFadeAlpha();
}

// The state whose look stands in when `state` has none.
template <typename Predicate>
ControlStateType FallBack(ControlStateType state, Predicate has_look) {
  if (state == kPushed && !has_look(state)) state = kHot;
  return has_look(state) ? state : kNormal;
}

}  // namespace

Image* StateImage::GetEstimateImage() {
  const auto found = std::ranges::find_if(images_, &Image::HasFile);
  return found == images_.end() ? nullptr : &*found;
}

bool StateImage::PaintStatusImage(IRenderContext& context, ControlStateType state, std::wstring_view modify) {
  if (!control_) return false;
  if (const std::optional<int> hot_alpha = GetHotFadeAlpha(control_, state)) {
    return PaintHotFade(context, *hot_alpha, modify);
  }

  const ControlStateType shown = FallBack(
      state, [this](ControlStateType candidate) { return !(*this)[candidate].attribute.simpleImageString.empty(); });
  if (state == kPushed && shown == kHot) (*this)[kHot].attribute.fade = kOpaque;
  return control_->DrawImage(context, (*this)[shown], modify, kImageOwnFade);
}

bool StateImage::PaintHotFade(IRenderContext& context, int hot_alpha, std::wstring_view modify) {
  Image& normal = (*this)[kNormal];
  Image& hot = (*this)[kHot];
  int weighted_fade = hot.attribute.fade * hot_alpha;
  if (hot.HasFile() && hot.attribute.imageString == normal.attribute.imageString &&
      hot.attribute.source == normal.attribute.source) {
    // The same picture drawn twice would come out denser than either state asks for.
    weighted_fade += normal.attribute.fade * (kOpaque - hot_alpha);
  } else {
    control_->DrawImage(context, normal, modify, kImageOwnFade);
  }
  return control_->DrawImage(context, hot, modify, weighted_fade / kOpaque);
}

void StateImage::ClearCache() { std::ranges::for_each(images_, &Image::ClearCache); }

void StateImageMap::SetControl(IStateOwner* control) {
  for (StateImage& image : images_) image.SetControl(control);
}

void StateImageMap::SetImage(StateImageType type, ControlStateType state, std::wstring_view image_string) {
  (*this)[type][state].SetImageString(image_string);
}

bool StateImageMap::HasHotImage() const { return std::ranges::any_of(images_, &StateImage::HasHotImage); }

bool StateImageMap::PaintStatusImage(IRenderContext& context, StateImageType type, ControlStateType state,
                                     std::wstring_view modify) {
  return (*this)[type].PaintStatusImage(context, state, modify);
}

void StateImageMap::ClearCache() { std::ranges::for_each(images_, &StateImage::ClearCache); }

void StateColorMap::PaintStatusColor(IRenderContext& context, const Rect& rect, ControlStateType state) const {
  const std::optional<int> hot_alpha = GetHotFadeAlpha(control_, state);
  if (hot_alpha && HasHotColor()) {
    context.DrawColor(rect, (*this)[kNormal], kOpaque);
    if (*hot_alpha > 0) context.DrawColor(rect, (*this)[kHot], static_cast<uint8_t>(*hot_alpha));
    return;
  }

  const ControlStateType shown =
      FallBack(state, [this](ControlStateType candidate) { return !(*this)[candidate].empty(); });
  context.DrawColor(rect, (*this)[shown], kOpaque);
}

}  // namespace ui
