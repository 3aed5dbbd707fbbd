// Animation players: an integer that moves from one value to another over time.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "base/weak_callback.h"

namespace ui {

// Values come from the clock, not from counting ticks, so a late timer only skips steps. A callback may stop, restart
// or destroy its player.
class AnimationPlayerBase : public base::SupportWeakCallback {
 public:
  // As a duration: derive it from the distance and the acceleration.
  static constexpr int kDerivedDuration = -1;

  int GetStartValue() const { return startValue_; }
  int GetEndValue() const { return endValue_; }
  int GetDuration() const { return duration_; }
  void SetStartValue(int value) { startValue_ = value; }
  void SetEndValue(int value) { endValue_ = value; }
  void SetDuration(int milliseconds) { duration_ = milliseconds; }
  // Receives every new value. A player without one never completes.
  void SetStepCallback(std::function<void(int)> callback) { stepCallback_ = std::move(callback); }
  void SetCompleteCallback(std::function<void()> callback) { completeCallback_ = std::move(callback); }

  // True from Play until the end is reached or the player is reset.
  bool IsPlaying() const { return playing_; }
  virtual int GetCurrentValue() const = 0;

  // Plays from the start value.
  virtual void Start();
  // Freezes the value where it is.
  virtual void Stop();
  // Play forwards, or backwards, from the point in time that mirrors the last run's.
  virtual void Continue();
  virtual void ReverseContinue();
  // Forgets the values and the timing, but not the callbacks.
  virtual void Reset();
  void StopAndReset();

 protected:
  virtual void Play();
  double GetElapsed() const { return elapsed_; }

 private:
  void Resume(bool reversed);
  void Tick();
  void Complete();

  int startValue_ = 0;
  int endValue_ = 0;
  int currentValue_ = 0;
  int duration_ = kDerivedDuration;  // Milliseconds, like elapsed_.
  double elapsed_ = 0;
  bool neverRun_ = true;
  bool playing_ = false;
  bool reversed_ = false;
  std::function<void(int)> stepCallback_;
  std::function<void()> completeCallback_;
  std::chrono::steady_clock::time_point lastTick_;
  base::WeakCallbackFlag timerFlag_;
};

// Moves along a curve that accelerates, keeps its speed and decelerates.
class AnimationPlayer : public AnimationPlayerBase {
 public:
  // The shares of the duration spent accelerating and decelerating; the rest is steady.
  void SetAccelerationFraction(double fraction) { curve_.accelerationFraction = fraction; }
  void SetDecelerationFraction(double fraction) { curve_.decelerationFraction = fraction; }
  // One of these three gives a derived duration. Units are steps and milliseconds; a deceleration is negative.
  virtual void SetAcceleration(double acceleration) { curve_.acceleration = acceleration; }
  virtual void SetDeceleration(double deceleration) { curve_.deceleration = deceleration; }
  void SetSteadySpeed(double speed) { curve_.steadySpeed = speed; }
  // Caps a derived duration.
  void SetMaxDuration(int milliseconds) { curve_.maxDuration = milliseconds; }

  int GetCurrentValue() const override;
  void Reset() override;

 protected:
  void Play() override;

 private:
  struct Curve {
    double accelerationFraction = 0;
    double decelerationFraction = 0;
    double acceleration = 0;
    double deceleration = 0;
    double steadySpeed = 0;
    int maxDuration = 1000000;
  };

  void InitCurve();
  double DeriveDuration(double peak_times_duration) const;

  Curve curve_;
  double peakSpeed_ = 0;
};

}  // namespace ui
