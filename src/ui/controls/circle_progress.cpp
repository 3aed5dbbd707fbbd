// CircleProgress: draws the ring and its indicator with GDI+.
#include "ui/controls/circle_progress.h"

#include <algorithm>
#include <iterator>

#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/render/gdiplus_canvas.h"
#include "ui/render/render_factory.h"
#include "ui/resources/resource_file.h"

namespace ui {
namespace {

constexpr float kFullCircle = 360;
constexpr float kQuarterCircle = 90;
constexpr float kTopOfCircle = 270;

void DrawGradientArc(Gdiplus::Graphics& graphics, const Rect& square, const Gdiplus::RectF& arc, float sweep,
                     float width, Color top, Color bottom) {
  static constexpr float kFactors[] = {0, 0.4f, 0.6f, 1};
  static constexpr float kPositions[] = {0, 0.2f, 0.8f, 1};
  Gdiplus::LinearGradientBrush brush(ToGdiplusF(square), top, bottom, Gdiplus::LinearGradientModeVertical);
  brush.SetBlend(kFactors, kPositions, static_cast<int>(std::size(kFactors)));
  const Gdiplus::Pen pen(&brush, width);
  graphics.DrawArc(&pen, arc, kTopOfCircle, sweep);
}

// The picture is drawn pointing up; on the ring it points the way the arc grows.
void DrawIndicator(Gdiplus::Graphics& graphics, const ImageInfo& picture, Point center, float radius, float sweep,
                   bool clockwise) {
  const Rect whole = Rect::FromSize(picture.GetSize());
  Gdiplus::Bitmap pixels = ViewPixels(*picture.GetFrame(0), whole);
  Gdiplus::RectF place = ToGdiplusF(whole);
  place.Offset(-place.Width / 2, -place.Height / 2);
  graphics.TranslateTransform(static_cast<float>(center.x), static_cast<float>(center.y));
  graphics.RotateTransform(sweep);
  graphics.TranslateTransform(0, -radius);
  graphics.RotateTransform(clockwise ? kQuarterCircle : -kQuarterCircle);
  graphics.DrawImage(&pixels, place);
}

}  // namespace

void CircleProgress::SetCircular(bool circular) {
  circular_ = circular;
  Invalidate();
}

void CircleProgress::SetCircleWidth(int width) {
  circleWidth_ = width;
  Invalidate();
}

void CircleProgress::SetColor(Color& color, std::wstring_view name) {
  color = GlobalManager::GetTextColor(SkipBlanks(name));
  Invalidate();
}

void CircleProgress::SetIndicator(std::wstring_view path) {
  if (path == indicatorPath_) return;
  indicatorPath_ = path;
  indicator_.reset();
  Invalidate();
}

void CircleProgress::SetAttribute(std::wstring_view name, std::wstring_view value) {
  using Text = std::wstring_view;
  static constexpr Attribute<CircleProgress> kAttributes[] = {
      {L"circular", &CircleProgress::SetCircular},
      {L"circlewidth", &CircleProgress::SetCircleWidth},
      {L"indicator", &CircleProgress::SetIndicator},
      {L"clockwise", &CircleProgress::SetClockwise},
      {L"bgcolor", [](CircleProgress& ring, Text text) { ring.SetColor(ring.backgroundColor_, text); }},
      {L"fgcolor", [](CircleProgress& ring, Text text) { ring.SetColor(ring.foregroundColor_, text); }},
      {L"gradientcolor", [](CircleProgress& ring, Text text) { ring.SetColor(ring.gradientColor_, text); }},
  };
  if (!ApplyAttribute(kAttributes, *this, name, value)) Progress::SetAttribute(name, value);
}

void CircleProgress::ClearImages() {
  Progress::ClearImages();
  indicator_.reset();
}

// Not before the first paint: a skin sets the path while the control has no window yet.
std::unique_ptr<ImageInfo> CircleProgress::LoadIndicator() const {
  if (indicatorPath_.empty()) return nullptr;
  std::wstring folder = GlobalManager::GetResourceRoot();
  if (GetWindow()) folder += GetWindow()->GetResourcePath();
  for (const std::wstring& path : {indicatorPath_, folder + indicatorPath_}) {
    std::string contents;
    if (ReadResourceFile(path, contents) == ResourceFileResult::kOk) return ImageInfo::LoadFromMemory(contents, path);
  }
  return nullptr;
}

void CircleProgress::PaintStateImages(IRenderContext& context) {
  Progress::PaintStateImages(context);
  const IRenderFactory* const factory = GlobalManager::GetRenderFactory();
  if (!circular_ || !factory || !IsDrawableCurve(itemRect_.GetSize(), circleWidth_)) return;
  if (!indicator_) indicator_ = LoadIndicator();

  // GDI+ on the context's DC would spoil the alpha channel, so the ring gets a bitmap of its own.
  const Rect& area = GetPaintRect();
  const std::unique_ptr<IRenderContext> layer = factory->CreateRenderContext();
  if (!layer->Resize(area.Width(), area.Height(), /*flip_bitmap=*/true) || !layer->GetBits()) return;
  {
    Gdiplus::Bitmap pixels(area.Width(), area.Height(), area.Width() * static_cast<int>(sizeof(Color)),
                           PixelFormat32bppPARGB, layer->GetBits());
    Gdiplus::Graphics graphics(&pixels);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    DrawRing(graphics, itemRect_.Translated(-area.TopLeft()));
  }
  context.AlphaBlend(area.left, area.top, area.Width(), area.Height(), layer->GetDC(), 0, 0, area.Width(),
                     area.Height(), kOpaque);
}

void CircleProgress::DrawRing(Gdiplus::Graphics& graphics, const Rect& bounds) const {
  const int diameter = std::min(bounds.Width(), bounds.Height());
  const Point center = bounds.TopLeft() + Point{bounds.Width() / 2, bounds.Height() / 2};
  const Rect square = Rect::FromSize({diameter, diameter}, center - Point{diameter / 2, diameter / 2});
  const ImageInfo* const indicator = indicator_->get();
  // The indicator lies on its side, so its height is its width on the ring.
  const float inset = static_cast<float>(indicator ? indicator->GetSize().cy : circleWidth_) / 2 + 1;
  Gdiplus::RectF arc = ToGdiplusF(square);
  arc.Inflate(-inset, -inset);
  const float sweep = static_cast<float>(ScaleDone(clockwise_ ? kFullCircle : -kFullCircle));
  const float width = static_cast<float>(circleWidth_);

  Gdiplus::Pen pen(backgroundColor_, width);
  graphics.DrawArc(&pen, arc, kTopOfCircle, kFullCircle);
  if (gradientColor_ != 0) {
    DrawGradientArc(graphics, square, arc, sweep, width, foregroundColor_, gradientColor_);
  } else {
    pen.SetColor(foregroundColor_);
    graphics.DrawArc(&pen, arc, kTopOfCircle, sweep);
  }
  if (indicator) DrawIndicator(graphics, *indicator, center, static_cast<float>(center.y) - arc.Y, sweep, clockwise_);
}

}  // namespace ui
