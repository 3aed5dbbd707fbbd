// Nested clipping of a device context.
#pragma once

#include <windows.h>

#include "ui/resources/geometry.h"

namespace ui {

// Each clip pushes the state of the device context, and ClearClip pops it.
class IClip {
 public:
  virtual ~IClip() = default;

  virtual void CreateClip(HDC dc, const Rect& rect) = 0;
  virtual void CreateRoundClip(HDC dc, const Rect& rect, int width, int height) = 0;
  virtual void ClearClip(HDC dc) = 0;
};

class GdiClip : public IClip {
 public:
  void CreateClip(HDC dc, const Rect& rect) override;
  void CreateRoundClip(HDC dc, const Rect& rect, int width, int height) override;
  void ClearClip(HDC dc) override;
};

// The logical point that lies on the device's first pixel.
Point GetOrigin(HDC dc);

}  // namespace ui
