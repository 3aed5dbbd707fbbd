// Pens, brushes, paths and matrices over GDI+.
#include "ui/render/drawing_tools_gdiplus.h"

#include <vector>

#include "ui/render/gdiplus_canvas.h"

namespace ui {
namespace {

template <typename Object>
std::unique_ptr<Object> CloneNative(const std::unique_ptr<Object>& object) {
  return std::unique_ptr<Object>(object ? object->Clone() : nullptr);
}

std::vector<Gdiplus::Point> ToGdiplus(std::span<const Point> points) {
  std::vector<Gdiplus::Point> converted;
  converted.reserve(points.size());
  for (const Point& point : points) converted.emplace_back(point.x, point.y);
  return converted;
}

}  // namespace

std::unique_ptr<IPen> Pen_GdiPlus::Clone() const { return std::make_unique<Pen_GdiPlus>(color_, CloneNative(pen_)); }

void Pen_GdiPlus::SetColor(Color color) {
  color_ = color;
  pen_->SetColor(color);
}

void Pen_GdiPlus::SetLineJoin(LineJoin join) { pen_->SetLineJoin(static_cast<Gdiplus::LineJoin>(join)); }

void Pen_GdiPlus::SetDashStyle(DashStyle style) { pen_->SetDashStyle(static_cast<Gdiplus::DashStyle>(style)); }

std::unique_ptr<IBrush> Brush_Gdiplus::Clone() const {
  return std::make_unique<Brush_Gdiplus>(color_, CloneNative(brush_));
}

void Matrix_Gdiplus::Translate(int dx, int dy) { matrix_.Translate(static_cast<float>(dx), static_cast<float>(dy)); }

void Matrix_Gdiplus::Scale(int sx, int sy) { matrix_.Scale(static_cast<float>(sx), static_cast<float>(sy)); }

void Matrix_Gdiplus::RotateAt(float degrees, Point center) {
  Translate(center.x, center.y);
  Rotate(degrees);
  Translate(-center.x, -center.y);
}

std::unique_ptr<IPath> Path_Gdiplus::Clone() const { return std::make_unique<Path_Gdiplus>(CloneNative(path_)); }

void Path_Gdiplus::SetFillMode(FillMode mode) { path_->SetFillMode(static_cast<Gdiplus::FillMode>(mode)); }

void Path_Gdiplus::AddLines(std::span<const Point> points) {
  path_->AddLines(ToGdiplus(points).data(), static_cast<int>(points.size()));
}

void Path_Gdiplus::AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  path_->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
}

void Path_Gdiplus::AddCurve(std::span<const Point> points) {
  path_->AddCurve(ToGdiplus(points).data(), static_cast<int>(points.size()));
}

void Path_Gdiplus::AddRect(const Rect& rect) { path_->AddRectangle(ToGdiplus(rect)); }

void Path_Gdiplus::AddEllipse(const Rect& rect) { path_->AddEllipse(ToGdiplus(rect)); }

void Path_Gdiplus::AddArc(int x, int y, int width, int height, float start, float sweep) {
  path_->AddArc(x, y, width, height, start, sweep);
}

void Path_Gdiplus::AddPie(int x, int y, int width, int height, float start, float sweep) {
  path_->AddPie(x, y, width, height, start, sweep);
}

void Path_Gdiplus::AddPolygon(std::span<const Point> points) {
  path_->AddPolygon(ToGdiplus(points).data(), static_cast<int>(points.size()));
}

Rect Path_Gdiplus::GetBounds(const IPen* pen) const {
  Gdiplus::Rect bounds;
  path_->GetBounds(&bounds, nullptr, pen ? Pen_GdiPlus::Native(*pen) : nullptr);
  return Rect::FromSize({bounds.Width, bounds.Height}, {bounds.X, bounds.Y});
}

bool Path_Gdiplus::IsStrokeContainsPoint(int x, int y, const IPen& pen) const {
  return path_->IsOutlineVisible(x, y, Pen_GdiPlus::Native(pen)) == TRUE;
}

void Path_Gdiplus::Transform(const IMatrix* matrix) {
  if (matrix) path_->Transform(Matrix_Gdiplus::Native(*matrix));
}

}  // namespace ui
