// Keeps GDI+ running.
#pragma once

#include <windows.h>

namespace ui {

// Must outlive every font, pen, brush, path and matrix. Decoded images and render contexts hold
// nothing of GDI+ between calls, so they may be destroyed later.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace ui
