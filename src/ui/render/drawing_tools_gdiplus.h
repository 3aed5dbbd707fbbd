// Pens, brushes, paths and matrices over GDI+.
#pragma once

#include <memory>
#include <span>
#include <utility>

#include "ui/render/drawing_tools.h"
#include "ui/resources/gdiplus_api.h"

namespace ui {

class Pen_GdiPlus : public IPen {
 public:
  Pen_GdiPlus(Color color, std::unique_ptr<Gdiplus::Pen> pen) : color_(color), pen_(std::move(pen)) {}

  static const Gdiplus::Pen* Native(const IPen& pen) { return static_cast<const Pen_GdiPlus&>(pen).pen_.get(); }

  std::unique_ptr<IPen> Clone() const override;

  void SetWidth(int width) override { pen_->SetWidth(static_cast<float>(width)); }
  int GetWidth() const override { return static_cast<int>(pen_->GetWidth()); }
  void SetColor(Color color) override;
  Color GetColor() const override { return color_; }
  void SetStartCap(LineCap cap) override { pen_->SetStartCap(static_cast<Gdiplus::LineCap>(cap)); }
  LineCap GetStartCap() const override { return static_cast<LineCap>(pen_->GetStartCap()); }
  void SetEndCap(LineCap cap) override { pen_->SetEndCap(static_cast<Gdiplus::LineCap>(cap)); }
  LineCap GetEndCap() const override { return static_cast<LineCap>(pen_->GetEndCap()); }
  void SetDashCap(DashCap cap) override { pen_->SetDashCap(static_cast<Gdiplus::DashCap>(cap)); }
  DashCap GetDashCap() const override { return static_cast<DashCap>(pen_->GetDashCap()); }
  void SetLineJoin(LineJoin join) override;
  LineJoin GetLineJoin() const override { return static_cast<LineJoin>(pen_->GetLineJoin()); }
  void SetDashStyle(DashStyle style) override;
  DashStyle GetDashStyle() const override { return static_cast<DashStyle>(pen_->GetDashStyle()); }

 private:
  Color color_;
  std::unique_ptr<Gdiplus::Pen> pen_;
};

class Brush_Gdiplus : public IBrush {
 public:
  Brush_Gdiplus(Color color, std::unique_ptr<Gdiplus::Brush> brush) : color_(color), brush_(std::move(brush)) {}

  // Solid or textured.
  static const Gdiplus::Brush* Native(const IBrush& brush) {
    return static_cast<const Brush_Gdiplus&>(brush).brush_.get();
  }

  std::unique_ptr<IBrush> Clone() const override;
  Color GetColor() const override { return color_; }

 private:
  Color color_;
  std::unique_ptr<Gdiplus::Brush> brush_;
};

class Matrix_Gdiplus : public IMatrix {
 public:
  static const Gdiplus::Matrix* Native(const IMatrix& matrix) {
    return &static_cast<const Matrix_Gdiplus&>(matrix).matrix_;
  }

  void Translate(int dx, int dy) override;
  void Scale(int sx, int sy) override;
  void Rotate(float degrees) override { matrix_.Rotate(degrees); }
  void RotateAt(float degrees, Point center) override;

 private:
  Gdiplus::Matrix matrix_;
};

class Path_Gdiplus : public IPath {
 public:
  explicit Path_Gdiplus(std::unique_ptr<Gdiplus::GraphicsPath> path) : path_(std::move(path)) {}

  static const Gdiplus::GraphicsPath* Native(const IPath& path) {
    return static_cast<const Path_Gdiplus&>(path).path_.get();
  }

  std::unique_ptr<IPath> Clone() const override;
  void Reset() override { path_->Reset(); }

  void SetFillMode(FillMode mode) override;
  FillMode GetFillMode() const override { return static_cast<FillMode>(path_->GetFillMode()); }

  void StartFigure() override { path_->StartFigure(); }
  void CloseFigure() override { path_->CloseFigure(); }
  void AddLine(int x1, int y1, int x2, int y2) override { path_->AddLine(x1, y1, x2, y2); }
  void AddLines(std::span<const Point> points) override;
  void AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void AddCurve(std::span<const Point> points) override;
  void AddRect(const Rect& rect) override;
  void AddEllipse(const Rect& rect) override;
  void AddArc(int x, int y, int width, int height, float start, float sweep) override;
  void AddPie(int x, int y, int width, int height, float start, float sweep) override;
  void AddPolygon(std::span<const Point> points) override;

  Rect GetBounds(const IPen* pen) const override;
  bool IsContainsPoint(int x, int y) const override { return path_->IsVisible(x, y) == TRUE; }
  bool IsStrokeContainsPoint(int x, int y, const IPen& pen) const override;
  void Transform(const IMatrix* matrix) override;

 private:
  std::unique_ptr<Gdiplus::GraphicsPath> path_;
};

}  // namespace ui
