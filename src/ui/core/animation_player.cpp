// The clockwork and the curve of an animation.
#include "ui/core/animation_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/core/timer_manager.h"

namespace ui {

void AnimationPlayerBase::Start() {
  elapsed_ = 0;
  reversed_ = false;
  Play();
}

void AnimationPlayerBase::Stop() { timerFlag_.Cancel(); }

void AnimationPlayerBase::Continue() { Resume(/*reversed=*/false); }

void AnimationPlayerBase::ReverseContinue() { Resume(/*reversed=*/true); }

void AnimationPlayerBase::Resume(bool reversed) {
  if (reversed != reversed_) {
    reversed_ = reversed;
    std::swap(startValue_, endValue_);
    currentValue_ = startValue_;
    elapsed_ = std::max(0.0, duration_ - elapsed_);
  }
  // A control that was simply there when it is told to leave has the whole way to go.
  if (reversed && neverRun_) elapsed_ = 0;
  neverRun_ = false;
  Play();
}

void AnimationPlayerBase::Reset() {
  startValue_ = endValue_ = currentValue_ = 0;
  duration_ = kDerivedDuration;
  elapsed_ = 0;
  playing_ = reversed_ = false;
}

void AnimationPlayerBase::StopAndReset() {
  Stop();
  Reset();
}

void AnimationPlayerBase::Play() {
  timerFlag_.Cancel();
  playing_ = true;
  if (startValue_ == endValue_) {
    Complete();
    return;
  }
  TimerManager& timers = TimerManager::GetInstance();
  lastTick_ = timers.Now();
  const int interval = std::max(1, duration_ / std::abs(endValue_ - startValue_));
  timers.AddCancelableTimer(
      timerFlag_.GetWeakFlag(), [this] { Tick(); }, interval, TimerManager::kRepeatForever);
  Tick();
}

void AnimationPlayerBase::Tick() {
  const auto now = TimerManager::GetInstance().Now();
  elapsed_ += std::chrono::duration<double, std::milli>(now - std::exchange(lastTick_, now)).count();
  if (!stepCallback_) return;

  // Callbacks run from copies: they may replace themselves or destroy the player.
  const auto step = stepCallback_;
  const int value = GetCurrentValue();
  if (startValue_ < endValue_ ? value < endValue_ : value > endValue_) {
    if (std::exchange(currentValue_, value) != value) step(value);
    return;
  }

  const auto alive = GetWeakFlag();
  const auto this_run = timerFlag_.GetWeakFlag();
  currentValue_ = endValue_;
  step(endValue_);
  if (alive.expired()) return;
  const bool restarted = this_run.expired() && playing_;
  if (!restarted) Complete();
}

void AnimationPlayerBase::Complete() {
  timerFlag_.Cancel();
  playing_ = false;
  if (const auto complete = completeCallback_) complete();
}

void AnimationPlayer::Reset() {
  AnimationPlayerBase::Reset();
  curve_ = {};
}

void AnimationPlayer::Play() {
  InitCurve();
  AnimationPlayerBase::Play();
}

// The speed rises evenly to its peak, stays there and falls evenly to zero. So the distance is peak x duration x
// `mean_speed_share`, and whichever of duration and rate is given decides the peak.
void AnimationPlayer::InitCurve() {
  const double distance = std::abs(GetEndValue() - GetStartValue());
  if (distance == 0) return;
  const double mean_speed_share = 1 - (curve_.accelerationFraction + curve_.decelerationFraction) / 2;
  const double peak_times_duration = distance / mean_speed_share;

  if (GetDuration() == kDerivedDuration) {
    const double duration = DeriveDuration(peak_times_duration);
    SetDuration(duration < curve_.maxDuration ? static_cast<int>(duration) : curve_.maxDuration);
  }
  peakSpeed_ = GetDuration() > 0 ? peak_times_duration / GetDuration() : 0;
}

// Infinite when no rate is set.
double AnimationPlayer::DeriveDuration(double peak_times_duration) const {
  if (curve_.accelerationFraction == 0 && curve_.decelerationFraction == 0) {
    return peak_times_duration / std::abs(curve_.steadySpeed);
  }
  // Under a rate r the value has moved r x t x t after the time t, so the peak is 2 x r x fraction x duration.
  double rate_times_fraction = curve_.acceleration * curve_.accelerationFraction;
  if (rate_times_fraction == 0) rate_times_fraction = curve_.deceleration * curve_.decelerationFraction;
  return std::sqrt(peak_times_duration / (2 * std::abs(rate_times_fraction)));
}

int AnimationPlayer::GetCurrentValue() const {
  const double time = GetElapsed();
  if (time >= GetDuration()) return GetEndValue();

  const double rise = GetDuration() * curve_.accelerationFraction;
  const double fall = GetDuration() * curve_.decelerationFraction;
  const double time_falling = time - (GetDuration() - fall);
  // The time that the way so far would take at the peak speed.
  double time_at_peak = time < rise ? time * time / (2 * rise) : time - rise / 2;
  if (time_falling > 0) time_at_peak -= time_falling * time_falling / (2 * fall);

  const int moved = static_cast<int>(time_at_peak * peakSpeed_);
  return GetStartValue() < GetEndValue() ? GetStartValue() + moved : GetStartValue() - moved;
}

}  // namespace ui
