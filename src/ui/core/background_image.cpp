// Plays the frames of an animated background.
#include "ui/core/background_image.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/core/place_holder.h"
#include "ui/core/timer_manager.h"

namespace ui {

BackgroundImage::BackgroundImage(PlaceHolder& owner, std::function<void()> on_finished)
    : owner_(owner), onFinished_(std::move(on_finished)) {}

void BackgroundImage::Set(std::wstring_view attribute_string) {
  StopPlaying();
  image_.SetImageString(attribute_string);
  gifPlayEnabled_ = true;
}

void BackgroundImage::Unload() {
  StopPlaying();
  image_.imageInfo.reset();
}

void BackgroundImage::StartIfDue() {
  if (gifPlayEnabled_ && !image_.playing) Advance();
}

void BackgroundImage::Advance() {
  if (!image_.IsAnimated() || !image_.imageInfo->HasFrameDelays() || !HasPlaysLeft()) {
    StopPlaying();
    return;
  }
  owner_.Invalidate();
  if (!image_.playing) {
    gifPlayEnabled_ = true;
    image_.playing = true;
    image_.currentFrame = 0;
    ScheduleFrames();
    return;
  }

  const int last_interval = GetFrameInterval();
  if (++image_.currentFrame >= image_.imageInfo->GetFrameCount()) {
    image_.currentFrame = 0;
    ++image_.cycledCount;
  }
  if (!HasPlaysLeft()) {
    Finish();
  } else if (GetFrameInterval() != last_interval) {
    ScheduleFrames();
  }
}

void BackgroundImage::Suspend() {
  if (!image_.playing) return;
  StopPlaying();
  owner_.Invalidate();
}

void BackgroundImage::Halt(int frame) {
  if (!image_.IsAnimated()) return;
  StopPlaying();
  gifPlayEnabled_ = false;
  if (frame != kGifCurrentFrame) image_.currentFrame = std::clamp(frame, 0, image_.imageInfo->GetFrameCount() - 1);
  owner_.Invalidate();
}

void BackgroundImage::Finish() {
  gifPlayEnabled_ = false;
  Halt(kGifLastFrame);
  // A copy, which outlives this object if need be.
  const std::function<void()> on_finished = onFinished_;
  on_finished();
}

// In milliseconds. Like a browser, slows down the very short delays, which mostly mean that the author set none.
int BackgroundImage::GetFrameInterval() const {
  constexpr uint32_t kLongestUnsetDelay = 2;
  constexpr uint32_t kDefaultDelay = 10;
  constexpr uint32_t kShortestDelay = 5;
  constexpr uint32_t kLongestDelay = 0xFFFF;
  constexpr int kMillisecondsPerUnit = 10;

  const uint32_t delay = image_.imageInfo->GetFrameDelay(image_.currentFrame);
  const uint32_t used = delay <= kLongestUnsetDelay ? kDefaultDelay : std::clamp(delay, kShortestDelay, kLongestDelay);
  return static_cast<int>(used) * kMillisecondsPerUnit;
}

bool BackgroundImage::HasPlaysLeft() const {
  return image_.attribute.playCount < 0 || image_.cycledCount < image_.attribute.playCount;
}

void BackgroundImage::ScheduleFrames() {
  gifWeakFlag_.Cancel();
  TimerManager::GetInstance().AddCancelableTimer(
      gifWeakFlag_.GetWeakFlag(), [this] { Advance(); }, GetFrameInterval(), TimerManager::kRepeatForever);
}

void BackgroundImage::StopPlaying() {
  image_.playing = false;
  gifWeakFlag_.Cancel();
}

}  // namespace ui
