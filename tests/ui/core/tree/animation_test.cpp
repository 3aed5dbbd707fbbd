// Animation players and the fades and slides of a control, under a clock that the test moves.
#include <gtest/gtest.h>

#include <vector>

#include "control_helpers.h"
#include "support/ui/display.h"
#include "ui/core/timer_manager.h"

namespace ui {
namespace {

using namespace std::chrono_literals;
using test::MakeControl;

// Time passes only through Advance, so each value can be worked out exactly. Tests either collect
// a player's callbacks in the two fields below or read the state of a control that is fading.
class AnimationTest : public test::TreeTest {
 protected:
  // Both callbacks write to the fixture, which outlives the players created inside the tests.
  void Prepare(AnimationPlayer& player, int start, int end) {
    player.SetStartValue(start);
    player.SetEndValue(end);
    player.SetStepCallback([this](int value) { steps_.push_back(value); });
    player.SetCompleteCallback([this] { ++completions_; });
  }

  std::vector<int> steps_;
  int completions_ = 0;
};

TEST_F(AnimationTest, FollowsTheCurveAndCompletesOnce) {
  AnimationPlayer player;
  Prepare(player, 1000, 250);
  player.SetDuration(1000);
  player.SetAccelerationFraction(0.25);
  player.SetDecelerationFraction(0.25);
  player.Start();
  // At the peak it makes one step in a millisecond.
  for (const auto& [time, value] : {std::pair(125ms, 969), {125ms, 875}, {250ms, 625}, {375ms, 282}, {500ms, 250}}) {
    Advance(time);
    EXPECT_EQ(steps_.back(), value);
  }
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(player.IsPlaying());
  // A finished player must leave no timer behind.
  EXPECT_EQ(TimerManager::GetInstance().GetTimerCount(), 0u);
}

TEST_F(AnimationTest, DerivesItsDurationFromARate) {
  // Over a distance of 300, a speed of 2 takes 150 ms. For an acceleration, the rise covers rate *
  // time squared: with a rise of 0.3 of 1091 ms, 0.00084 * 327 * 327 is about 90, the first 30
  // percent of the way. The limit cuts 1091 to 650, and it is the duration itself when no rate is
  // given.
  const struct {
    double rise, fall, acceleration, deceleration, speed;
    int limit, duration;
  } kCases[] = {
      {0.3, 0.7, 0.00084, 0, 0, 9999, 1091}, {0.3, 0.7, 0.006, 0, 0, 9999, 408}, {0.3, 0.7, 0.00084, 0, 0, 650, 650},
      {0, 0.5, 0, -0.012, 0, 9999, 182},     {0, 0, 0, 0, 2, 9999, 150},         {0.3, 0.7, 0, 0, 0, 9999, 9999},
  };
  for (const auto& rates : kCases) {
    AnimationPlayer player;
    Prepare(player, 0, 300);
    player.SetAccelerationFraction(rates.rise);
    player.SetDecelerationFraction(rates.fall);
    player.SetAcceleration(rates.acceleration);
    player.SetDeceleration(rates.deceleration);
    player.SetSteadySpeed(rates.speed);
    player.SetMaxDuration(rates.limit);
    player.Start();
    EXPECT_EQ(player.GetDuration(), rates.duration);
    // Two milliseconds before the end the value has to be between 296 and 300. At the steady speed
    // of 2 it is exactly 296. A curve that did not fit the derived duration would be further off
    // and jump at the end.
    Advance(std::chrono::milliseconds(rates.duration - 2));
    EXPECT_NEAR(steps_.back(), 298, 2) << "no jump at the end of " << rates.duration;
  }
}

TEST_F(AnimationTest, NoDistanceCompletesWithoutAStep) {
  AnimationPlayer player;
  Prepare(player, 5, 5);
  player.Start();
  Advance(100ms);
  EXPECT_TRUE(steps_.empty());
  EXPECT_EQ(completions_, 1);
}

TEST_F(AnimationTest, StopsAndTurnsBackWhereItIs) {
  AnimationPlayer player;
  Prepare(player, 0, 100);
  player.SetDuration(100);
  // On a player that has not run yet, Continue acts as a start. After Stop the 500 ms do not
  // count, and the next run goes on from 10.
  player.Continue();
  Advance(10ms);
  player.Stop();
  Advance(500ms);
  player.Continue();
  Advance(10ms);
  player.ReverseContinue();
  Advance(5ms);
  Advance(15ms);
  // The second 20 is reported by the turn itself. The way back keeps the pace of one per
  // millisecond: 15 after 5 ms, 0 after 15 more.
  EXPECT_EQ(steps_, (std::vector{10, 20, 20, 15, 0}));

  player.ReverseContinue();
  Advance(10ms);
  EXPECT_EQ(completions_, 2) << "once for each run";
}

TEST_F(AnimationTest, CallbacksMayRestartOrDestroyThePlayer) {
  auto player = std::make_unique<AnimationPlayer>();
  Prepare(*player, 0, 10);
  player->SetDuration(10);
  // The callback replaces itself while it is running and then goes on to use its captured player,
  // so the player has to keep the old callback alive until it returns.
  player->SetCompleteCallback([&] {
    player->SetCompleteCallback([this] { ++completions_; });
    player->SetStepCallback([&](int value) {
      // The player is destroyed inside its own step callback, at the last value of the second run.
      // Nothing of it may be touched afterwards, so the completion callback that was set for this
      // run is not called and the count stays 0.
      if (value == 10) player.reset();
    });
    player->Start();
  });
  player->Start();
  Advance(10ms);
  ASSERT_TRUE(player->IsPlaying());
  Advance(10ms);
  EXPECT_EQ(player, nullptr);
  EXPECT_EQ(completions_, 0);
}

TEST_F(AnimationTest, AControlIsHiddenOnlyWhenItHasFadedOut) {
  // The order of the attributes matters: fadealpha='true' sets the alpha to 0, and the alpha after
  // it makes the control opaque again.
  const auto control = MakeControl(L"fadealpha='true' alpha='255'");
  control->SetFadeVisible(false);
  Advance(75ms);
  // The fade takes 250 ms, so after 75 ms it has covered 255 * 75 / 250 = 76.5, cut to 76. The
  // control stays visible until the remaining 175 ms have passed.
  EXPECT_EQ(control->GetAlpha(), 255 - 76);
  EXPECT_TRUE(control->IsVisible());
  Advance(175ms);
  EXPECT_FALSE(control->IsVisible());

  control->SetFadeVisible(true);
  // On the way in the order is reversed: the control is visible at once, with alpha 0, and then
  // fades in.
  EXPECT_TRUE(control->IsVisible());
  EXPECT_EQ(control->GetAlpha(), 0);
  Advance(250ms);
  EXPECT_EQ(control->GetAlpha(), 255);
  EXPECT_TRUE(control->IsVisible());
}

TEST_F(AnimationTest, SlidesComeFromTheirSide) {
  // A slide starts one full width or height away and ends at no offset. From the left or top the
  // offset is positive, from the right or bottom negative. A later 'false' takes the slide back,
  // so the control starts in place.
  const struct {
    const wchar_t* attributes;
    Point start;
  } kCases[] = {{L"width='30' fadeinoutxfromleft='true'", {30, 0}},
                {L"fadeinoutxfromright='true'", {-100, 0}},
                {L"height='40' fadeinoutyfromtop='true'", {0, 40}},
                {L"height='40' fadeinoutyfrombottom='true'", {0, -40}},
                {L"fadeinoutxfromleft='true' fadeinoutxfromleft='false'", {0, 0}}};
  for (const auto& [attributes, start] : kCases) {
    const auto control = MakeControl(attributes);
    control->SetFadeVisible(true);
    EXPECT_EQ(control->GetRenderOffset(), start) << attributes;
    Advance(1000ms);
    EXPECT_EQ(control->GetRenderOffset(), Point{}) << attributes;
  }
}

TEST_F(AnimationTest, GrowsToItsSizeWithoutScalingItAgain) {
  const test::ScopedDpi scale(144);
  const auto control = MakeControl(L"width='200' height='100' fadewidth='true' fadeheight='true' fadevisible='true'");
  Advance(112ms);
  // Both sides stand at 10, although one is on its way to 300 and the other to 150: they gain size
  // at the same rate instead of sharing one duration.
  EXPECT_EQ(control->GetFixedSize(), (Size{10, 10}));
  Advance(1000ms);
  // At 144 dpi lengths grow by half, so 200 x 100 becomes 300 x 150. Scaling the animated values
  // again would give 450 x 225.
  EXPECT_EQ(control->GetFixedSize(), (Size{300, 150}));
}

TEST_F(AnimationTest, HotLookFadesInAndOutAndDiesWithTheControl) {
  auto control = MakeControl(L"hotcolor='red'");
  control->SendEvent(EventType::MouseEnter);
  Advance(75ms);
  EXPECT_EQ(control->GetHotAlpha(), 76);
  Advance(175ms);
  EXPECT_EQ(control->GetHotAlpha(), 255);
  control->SendEvent(EventType::MouseLeave);
  Advance(75ms);
  EXPECT_EQ(control->GetHotAlpha(), 255 - 76);
  // The control is destroyed in the middle of its fade, so its timer is still active here and has
  // to go with it.
  control.reset();
  EXPECT_EQ(TimerManager::GetInstance().GetTimerCount(), 0u);
}

}  // namespace
}  // namespace ui
