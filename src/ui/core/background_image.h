// BackgroundImage: a control's background picture and the playing of its frames.
#pragma once

#include <functional>
#include <string_view>

#include "base/weak_callback.h"
#include "ui/render/image.h"

namespace ui {

class PlaceHolder;

// Where a halted animation rests, besides a frame index.
constexpr int kGifCurrentFrame = -1;
constexpr int kGifFirstFrame = 0;
constexpr int kGifLastFrame = 0xFFFF;

class BackgroundImage {
 public:
  // `on_finished` runs when the play count is reached, and may destroy the owner.
  BackgroundImage(PlaceHolder& owner, std::function<void()> on_finished);

  Image& GetImage() { return image_; }
  const Image& GetImage() const { return image_; }
  void Set(std::wstring_view attribute_string);
  // Lets go of the decoded picture; the attributes stay.
  void Unload();

  // Starts an animated picture that may play and is not playing.
  void StartIfDue();
  // Starts the animation, or moves a running one to its next frame.
  void Advance();
  // Stops until the next paint, which starts over.
  void Suspend();
  // Rests on a frame until Advance or Set.
  void Halt(int frame);
  // Halts on the last frame and reports it.
  void Finish();

 private:
  int GetFrameInterval() const;
  bool HasPlaysLeft() const;
  void ScheduleFrames();
  void StopPlaying();

  PlaceHolder& owner_;
  std::function<void()> onFinished_;
  Image image_;
  bool gifPlayEnabled_ = true;
  base::WeakCallbackFlag gifWeakFlag_;
};

}  // namespace ui
