// Pens, brushes, paths and matrices, free of GDI+ types. The render factory makes them.
#pragma once

#include <memory>
#include <span>

#include "ui/resources/geometry.h"

namespace ui {

class IBitmap;

// The values are those of GDI+.
enum class LineCap { kFlat = 0, kSquare = 1, kRound = 2, kTriangle = 3 };
enum class DashCap { kFlat = 0, kRound = 2, kTriangle = 3 };
enum class LineJoin { kMiter = 0, kBevel = 1, kRound = 2, kMiterClipped = 3 };
enum class DashStyle { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4 };
enum class FillMode { kAlternate = 0, kWinding = 1 };

class IPen {
 public:
  virtual ~IPen() = default;

  virtual std::unique_ptr<IPen> Clone() const = 0;

  virtual void SetWidth(int width) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetColor(Color color) = 0;
  virtual Color GetColor() const = 0;
  virtual void SetStartCap(LineCap cap) = 0;
  virtual LineCap GetStartCap() const = 0;
  virtual void SetEndCap(LineCap cap) = 0;
  virtual LineCap GetEndCap() const = 0;
  virtual void SetDashCap(DashCap cap) = 0;
  virtual DashCap GetDashCap() const = 0;
  virtual void SetLineJoin(LineJoin join) = 0;
  virtual LineJoin GetLineJoin() const = 0;
  virtual void SetDashStyle(DashStyle style) = 0;
  virtual DashStyle GetDashStyle() const = 0;
};

class IBrush {
 public:
  virtual ~IBrush() = default;

  virtual std::unique_ptr<IBrush> Clone() const = 0;

  // 0 for a texture brush.
  virtual Color GetColor() const = 0;
  // Null for the factory's brushes: a texture keeps a private copy of its pixels.
  virtual const IBitmap* GetBitmap() const { return nullptr; }
};

// Each operation is prepended: it acts on a point before the ones given earlier.
class IMatrix {
 public:
  virtual ~IMatrix() = default;

  virtual void Translate(int dx, int dy) = 0;
  virtual void Scale(int sx, int sy) = 0;
  virtual void Rotate(float degrees) = 0;
  virtual void RotateAt(float degrees, Point center) = 0;
};

// Angles are in degrees, clockwise from the x axis.
class IPath {
 public:
  virtual ~IPath() = default;

  virtual std::unique_ptr<IPath> Clone() const = 0;
  virtual void Reset() = 0;

  virtual void SetFillMode(FillMode mode) = 0;
  virtual FillMode GetFillMode() const = 0;

  virtual void StartFigure() = 0;
  virtual void CloseFigure() = 0;
  virtual void AddLine(int x1, int y1, int x2, int y2) = 0;
  virtual void AddLines(std::span<const Point> points) = 0;
  virtual void AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void AddCurve(std::span<const Point> points) = 0;
  virtual void AddRect(const Rect& rect) = 0;
  virtual void AddEllipse(const Rect& rect) = 0;
  virtual void AddArc(int x, int y, int width, int height, float start, float sweep) = 0;
  virtual void AddPie(int x, int y, int width, int height, float start, float sweep) = 0;
  virtual void AddPolygon(std::span<const Point> points) = 0;

  void AddRect(int left, int top, int right, int bottom) { AddRect({left, top, right, bottom}); }
  void AddEllipse(int left, int top, int right, int bottom) { AddEllipse({left, top, right, bottom}); }

  // With a pen, the bounds include the stroke.
  virtual Rect GetBounds(const IPen* pen) const = 0;
  virtual bool IsContainsPoint(int x, int y) const = 0;
  virtual bool IsStrokeContainsPoint(int x, int y, const IPen& pen) const = 0;
  // A null matrix changes nothing.
  virtual void Transform(const IMatrix* matrix) = 0;
};

}  // namespace ui
