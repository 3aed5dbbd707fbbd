// Progress: a bar that is filled up to its value.
#pragma once

#include <string>
#include <string_view>

#include "ui/controls/label.h"

namespace ui {

class Progress : public Label {
 public:
  Progress();

  // Any value is stored. The next paint brings it into the range, and makes an empty range one unit long.
  double GetValue() const { return value_; }
  void SetValue(double value);
  int GetMinValue() const { return min_; }
  void SetMinValue(int min);
  int GetMaxValue() const { return max_; }
  void SetMaxValue(int max);

  // A vertical bar fills from the bottom up.
  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal);
  void SetProgressColor(std::wstring_view color);
  void SetProgressImage(std::wstring_view image);
  // Whether the image is stretched over the filled part or cut to it.
  void SetStretchFore(bool stretch);

  // The filled part, relative to the control's top-left corner.
  virtual Rect GetProgressPos() const;

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void ClearImages() override;

 protected:
  // The value within the range. An empty range and a value that is no number count as the minimum.
  double GetClampedValue() const;
  // The shares of `whole` that stand for the range below the value and above it.
  double ScaleDone(double whole) const;
  double ScaleRemaining(double whole) const;

  // Paints the filled part; a progress has no state images.
  void PaintStateImages(IRenderContext& context) override;

 private:
  void NormalizeValues();

  bool horizontal_ = true;
  bool stretchFore_ = true;
  int min_ = 0;
  int max_ = 100;
  double value_ = 0;
  std::wstring progressColor_;
  Image progressImage_;
};

}  // namespace ui
