// AnimationManager: the fades and slides of one control.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "ui/core/animation_player.h"

namespace ui {

class Control;

enum class AnimationKind {
  kAlpha = 1,
  kHeight,
  kWidth,
  kHot,
  kInOutXFromLeft,
  kInOutXFromRight,
  kInOutYFromTop,
  kInOutYFromBottom,
};

class AnimationManager {
 public:
  explicit AnimationManager(Control& control) : control_(control) {}

  // Null when the control has no animation of that kind.
  AnimationPlayer* GetPlayer(AnimationKind kind) const;

  // Each replaces the player of its kind and returns the new one, or removes it and returns null. Distances are taken
  // from the control's size estimate at the time of the call.
  AnimationPlayer* SetFadeHot(bool enable);
  // Enabling leaves the control transparent until Appear; disabling makes it opaque.
  AnimationPlayer* SetFadeAlpha(bool enable);
  AnimationPlayer* SetFadeWidth(bool enable);
  AnimationPlayer* SetFadeHeight(bool enable);
  AnimationPlayer* SetFadeInOutX(bool enable, bool from_right);
  AnimationPlayer* SetFadeInOutY(bool enable, bool from_bottom);

  // Shows the control and plays every animation but the hot fade.
  void Appear();
  // Plays them backwards and hides the control when one ends; at once when there is none.
  void Disappear();

 private:
  AnimationPlayer* Create(AnimationKind kind, int start, int end, std::function<void(int)> step);
  AnimationPlayer* Remove(AnimationKind kind);
  bool PlayTransitions(bool appear);

  Control& control_;
  std::map<AnimationKind, std::unique_ptr<AnimationPlayer>> players_;
};

}  // namespace ui
