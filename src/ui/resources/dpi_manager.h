// The factor between a skin's 96-DPI pixels and the pixels of the screen.
#pragma once

#include "ui/resources/geometry.h"

namespace ui {

// True on Windows 6.`minor_version` and later.
bool IsWindowsVersionAtLeast(int minor_version);
constexpr int kWindowsVista = 0;
constexpr int kWindows8 = 2;

// UI thread only.
class DpiManager {
 public:
  static DpiManager& GetInstance();

  // The horizontal DPI of the primary monitor.
  static int GetMainMonitorDpi();

  // Declares the process DPI-aware. Nothing is scaled unless this succeeded.
  void SetAdaptDpi();
  bool IsAdaptDpi() const { return adaptDpi_; }

  void SetScaleFromDpi(int dpi);
  // In percent.
  int GetScale() const { return scale_; }

  // Rounds half away from zero, and scales negative values too.
  [[nodiscard]] int ScaleInt(int value) const;
  [[nodiscard]] Point ScalePoint(Point point) const;
  [[nodiscard]] Size ScaleSize(Size size) const;
  // Scales the top-left corner and the extent, so equally large rectangles stay equally large.
  [[nodiscard]] Rect ScaleRect(const Rect& rect) const;

 private:
  static constexpr int kUnscaled = 100;

  int scale_ = kUnscaled;
  bool adaptDpi_ = false;
};

}  // namespace ui
