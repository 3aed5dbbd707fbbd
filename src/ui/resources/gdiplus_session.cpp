// Keeps GDI+ running.
#include "ui/resources/gdiplus_session.h"

#include "ui/resources/gdiplus_api.h"

namespace ui {

GdiplusSession::GdiplusSession() {
  const Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace ui
