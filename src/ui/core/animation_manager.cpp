// Wires animation players to a control's opacity, size and render offset.
#include "ui/core/animation_manager.h"

#include <utility>

#include "ui/core/control.h"

namespace ui {
namespace {

using enum AnimationKind;

constexpr double kAccelerationFraction = 0.3;
constexpr double kDecelerationFraction = 0.7;
constexpr int kFadeMilliseconds = 250;
constexpr double kGrowAcceleration = 0.00084;
constexpr double kSlideAcceleration = 0.006;
constexpr Size kUnbounded{999999, 999999};

// Where a slide starts. A positive render offset lies to the left or above.
int SlideStart(int length, bool from_far_side) {
  constexpr int kLengthWhenUnknown = 100;
  const int distance = length > 0 ? length : kLengthWhenUnknown;
  return from_far_side ? -distance : distance;
}

}  // namespace

AnimationPlayer* AnimationManager::GetPlayer(AnimationKind kind) const {
  const auto found = players_.find(kind);
  return found == players_.end() ? nullptr : found->second.get();
}

AnimationPlayer* AnimationManager::SetFadeHot(bool enable) {
  if (!enable) return Remove(kHot);
  return Create(kHot, 0, kOpaque, [this](int alpha) { control_.SetHotAlpha(alpha); });
}

AnimationPlayer* AnimationManager::SetFadeAlpha(bool enable) {
  control_.SetAlpha(enable ? 0 : kOpaque);
  if (!enable) return Remove(kAlpha);
  return Create(kAlpha, 0, kOpaque, [this](int alpha) { control_.SetAlpha(alpha); });
}

AnimationPlayer* AnimationManager::SetFadeWidth(bool enable) {
  if (!enable) return Remove(kWidth);
  return Create(kWidth, 0, control_.EstimateSize(kUnbounded).cx,
                [this](int width) { control_.SetFixedWidth(width, /*arrange=*/true, /*dpi_scale=*/false); });
}

AnimationPlayer* AnimationManager::SetFadeHeight(bool enable) {
  if (!enable) return Remove(kHeight);
  return Create(kHeight, 0, control_.EstimateSize(kUnbounded).cy,
                [this](int height) { control_.SetFixedHeight(height, /*dpi_scale=*/false); });
}

AnimationPlayer* AnimationManager::SetFadeInOutX(bool enable, bool from_right) {
  const AnimationKind kind = from_right ? kInOutXFromRight : kInOutXFromLeft;
  if (!enable) return Remove(kind);
  return Create(kind, SlideStart(control_.EstimateSize(kUnbounded).cx, from_right), 0,
                [this](int x) { control_.SetRenderOffsetX(x); });
}

AnimationPlayer* AnimationManager::SetFadeInOutY(bool enable, bool from_bottom) {
  const AnimationKind kind = from_bottom ? kInOutYFromBottom : kInOutYFromTop;
  if (!enable) return Remove(kind);
  return Create(kind, SlideStart(control_.EstimateSize(kUnbounded).cy, from_bottom), 0,
                [this](int y) { control_.SetRenderOffsetY(y); });
}

AnimationPlayer* AnimationManager::Create(AnimationKind kind, int start, int end, std::function<void(int)> step) {
  auto player = std::make_unique<AnimationPlayer>();
  player->SetStartValue(start);
  player->SetEndValue(end);
  player->SetAccelerationFraction(kAccelerationFraction);
  player->SetDecelerationFraction(kDecelerationFraction);
  if (kind == kAlpha || kind == kHot) {
    player->SetDuration(kFadeMilliseconds);
  } else {
    player->SetAcceleration(kind == kWidth || kind == kHeight ? kGrowAcceleration : kSlideAcceleration);
  }
  player->SetStepCallback(std::move(step));
  return (players_[kind] = std::move(player)).get();
}

AnimationPlayer* AnimationManager::Remove(AnimationKind kind) {
  players_.erase(kind);
  return nullptr;
}

void AnimationManager::Appear() {
  control_.SetVisible(true);
  PlayTransitions(/*appear=*/true);
}

void AnimationManager::Disappear() {
  if (!PlayTransitions(/*appear=*/false)) control_.SetVisible(false);
}

// False when there was nothing to play.
bool AnimationManager::PlayTransitions(bool appear) {
  const LifeToken alive = control_.GetWeakFlag();
  bool played = false;
  for (const AnimationKind kind :
       {kAlpha, kWidth, kHeight, kInOutXFromLeft, kInOutXFromRight, kInOutYFromTop, kInOutYFromBottom}) {
    AnimationPlayer* const player = GetPlayer(kind);
    if (!player) continue;
    played = true;
    if (appear) {
      player->SetCompleteCallback(nullptr);
      player->Continue();
    } else {
      player->SetCompleteCallback([this] { control_.SetVisible(false); });
      player->ReverseContinue();
    }
    // A player may complete at once, and hiding a focused control runs its handlers.
    if (alive.expired()) break;
  }
  return played;
}

}  // namespace ui
