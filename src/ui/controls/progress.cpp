// Progress: turns the value into a filled part and paints it.
#include "ui/controls/progress.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "base/string_util.h"
#include "ui/core/attribute.h"
#include "ui/render/render_context.h"

namespace ui {

Progress::Progress() {
  constexpr int kDefaultHeight = 12;
  SetTextStyle(DT_CENTER | DT_SINGLELINE);
  SetFixedHeight(kDefaultHeight);
}

void Progress::SetValue(double value) {
  value_ = value;
  Invalidate();
}

void Progress::SetMinValue(int min) {
  min_ = min;
  Invalidate();
}

void Progress::SetMaxValue(int max) {
  max_ = max;
  Invalidate();
}

void Progress::SetHorizontal(bool horizontal) {
  // std::exchange returns the old value, so only a real change repaints.
  if (std::exchange(horizontal_, horizontal) != horizontal) Invalidate();
}

void Progress::SetStretchFore(bool stretch) {
  if (std::exchange(stretchFore_, stretch) != stretch) Invalidate();
}

void Progress::SetProgressColor(std::wstring_view color) {
  color = SkipBlanks(color);
  if (color == progressColor_) return;
  progressColor_ = color;
  Invalidate();
}

void Progress::SetProgressImage(std::wstring_view image) {
  progressImage_.SetImageString(image);
  Invalidate();
}

void Progress::SetAttribute(std::wstring_view name, std::wstring_view value) {
  // The value is parsed as a whole number here; fractions can be set only through SetValue.
  static constexpr Attribute<Progress> kAttributes[] = {
      {L"hor", &Progress::SetHorizontal},
      {L"min", &Progress::SetMinValue},
      {L"max", &Progress::SetMaxValue},
      {L"value", [](Progress& progress, std::wstring_view text) { progress.SetValue(ParseInt(text)); }},
      {L"progressimage", &Progress::SetProgressImage},
      {L"isstretchfore", &Progress::SetStretchFore},
      {L"progresscolor", &Progress::SetProgressColor},
  };
  if (!ApplyAttribute(kAttributes, *this, name, value)) Label::SetAttribute(name, value);
}

double Progress::GetClampedValue() const {
  // std::clamp needs its lower bound not to exceed the upper one, and would hand a NaN back
  // unchanged. Both cases yield the minimum instead.
  return max_ <= min_ || std::isnan(value_) ? min_ : std::clamp<double>(value_, min_, max_);
}

double Progress::ScaleDone(double whole) const {
  // With a range of 0 to 100, a value of 25 and a whole of 200 this gives 50, and ScaleRemaining
  // gives 150. The cast to double comes before the subtraction, which could overflow as int for
  // extreme bounds.
  return max_ <= min_ ? 0 : (GetClampedValue() - min_) * whole / (static_cast<double>(max_) - min_);
}

double Progress::ScaleRemaining(double whole) const {
  return max_ <= min_ ? whole : (max_ - GetClampedValue()) * whole / (static_cast<double>(max_) - min_);
}

Rect Progress::GetProgressPos() const {
  Rect filled = Rect::FromSize(itemRect_.GetSize());
  if (horizontal_) {
    // Fractions are cut off: 33 percent of a width of 50 is 16.5 and fills 16.
    filled.right = static_cast<int>(ScaleDone(filled.right));
  } else {
    // The empty part lies on top. At a height of 40 and 25 percent, top becomes 30 and the lowest
    // 10 are filled.
    filled.top = static_cast<int>(ScaleRemaining(filled.bottom));
  }
  return filled;
}

void Progress::NormalizeValues() {
  value_ = GetClampedValue();
  // A range of 5 to 5 becomes 5 to 6. When the minimum is INT_MAX, adding one would overflow, so
  // the range stays empty and nothing is filled.
  if (max_ <= min_) max_ = min_ < INT_MAX ? min_ + 1 : min_;
}

void Progress::PaintStateImages(IRenderContext& context) {
  // Done at painting, not in the setters, so that their order does not matter: a value of 150 set
  // before a maximum of 200 is not cut to 100, unless a paint comes between.
  NormalizeValues();
  const Rect filled = GetProgressPos();
  if (filled.IsEmpty()) return;
  // GetProgressPos counts from the control's corner, so the rectangle is moved to the control's
  // place before it is painted.
  context.DrawColor(filled.Translated(itemRect_.TopLeft()), progressColor_, kOpaque);

  if (!progressImage_.HasFile()) return;
  std::wstring modify = MakeDestination(filled);
  if (!stretchFore_) {
    // The source is the same rectangle as the filled part, so the image is uncovered at its own
    // size as the bar grows.
    modify += base::StringPrintf(L" source='%d,%d,%d,%d'", filled.left, filled.top, filled.right, filled.bottom);
  }
  DrawImage(context, progressImage_, modify);
}

void Progress::ClearImages() {
  Label::ClearImages();
  progressImage_.ClearCache();
}

}  // namespace ui
