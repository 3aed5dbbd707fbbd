// The fonts and the DPI of the machine that a test pretends to run on.
#include "support/ui/display.h"

#include <gtest/gtest.h>

#include "support/paths.h"
#include "ui/resources/dpi_manager.h"

namespace test {

ui::FontFaces LoadProductFonts() {
  static const bool loaded = ::AddFontResourceW(L"" FONTS_DIR "/SourceHanSansCNRegular.ttf") > 0 &&
                             ::AddFontResourceW(L"" FONTS_DIR "/SourceHanSansCNBold.ttf") > 0;
  EXPECT_TRUE(loaded) << "The fonts are missing from " FONTS_DIR;
  return {L"思源黑体 CN Regular", L"思源黑体 CN Bold", L"思源黑体 CN Regular"};
}

ScopedDpi::ScopedDpi(int dpi) {
  ui::DpiManager::GetInstance().SetAdaptDpi();
  ui::DpiManager::GetInstance().SetScaleFromDpi(dpi);
}

ScopedDpi::~ScopedDpi() { ui::DpiManager::GetInstance().SetScaleFromDpi(USER_DEFAULT_SCREEN_DPI); }

}  // namespace test
