// Slider: a progress bar with a thumb, whose value the user sets.
#pragma once

#include <string_view>

#include "ui/controls/progress.h"

namespace ui {

// Raises EventType::ValueChange for a turn of the wheel and for the release that ends a click or a drag.
class Slider : public Progress {
 public:
  // What a turn of the wheel changes the value by.
  void SetStep(int step) { step_ = step; }
  // These two take 96-DPI pixels. The padding moves the bar inwards, but not the thumb.
  void SetThumbSize(Size size);
  void SetProgressBarPadding(const Rect& padding);
  // A state without a picture shows the normal one.
  void SetThumbStateImage(ControlStateType state, std::wstring_view image);

  // In the coordinates of the item rectangle.
  Rect GetThumbRect() const;

  // The filled part reaches the thumb's centre.
  Rect GetProgressPos() const override;
  bool HasHotState() const override { return thumbImages_.HasHotImage() || Progress::HasHotState(); }
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void HandleEvent(EventArgs* event) override;
  void ClearImages() override;

 protected:
  void PaintStateImages(IRenderContext& context) override;

 private:
  // How far the thumb can move.
  int GetTravel() const;
  double GetValueAt(Point point) const;

  bool ConsumeEvent(const EventArgs& event);
  void SetThumbHeld(bool held);
  void ChangeValue(double value);

  int step_ = 1;
  Size thumbSize_{10, 10};
  Rect progressBarPadding_{};
  StateImage thumbImages_;
};

}  // namespace ui
