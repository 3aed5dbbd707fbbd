// A transparent render context with a font and some colours.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/ui/display.h"
#include "support/ui/pictures.h"
#include "support/ui/pixels.h"
#include "ui/render/render_factory_gdiplus.h"
#include "ui/resources/gdiplus_session.h"

namespace test {

// Gives each test a fresh, transparent 200 x 120 context drawn through GDI+, with one default font
// and three named colours, plus helpers that read its pixels back. The members are built from the
// font faces up to the context and destroyed in reverse, so the GDI+ session and the tables the
// factory refers to outlast what uses them.
class RenderFixture : public testing::Test {
 protected:
  static constexpr ui::Rect kAll{0, 0, 200, 120};

  RenderFixture() {
    // This setting is shared by the whole program and some tests switch it off, so it is set again
    // for each test.
    ui::TextAntiAlias = true;
    fonts_.AddFont(L"body", {faces_.normal, 24}, true);
    colors_.Add(L"red", kRed);
    colors_.Add(L"green", kGreen);
    colors_.Add(L"blue", kBlue);
    context_->Resize(kAll.Width(), kAll.Height(), true);
  }

  ui::Color At(int x, int y) const { return PixelAt(*context_, x, y); }
  ui::Rect BoundsOf(ui::Color color) const { return BoundsOfColor(*context_, color); }

  // Where `paint` leaves its marks on an empty context.
  template <typename Function>
  ui::Rect Painted(Function paint) {
    // Earlier drawing is wiped, so pixels to be compared across two calls have to be read in
    // between.
    context_->Clear();
    paint();
    return PaintedBounds(*context_);
  }

  const ui::FontFaces faces_ = LoadProductFonts();
  ui::GdiplusSession gdiplus_;
  ui::FontTable fonts_;
  ui::ColorTable colors_;
  ui::RenderFactory_GdiPlus factory_{fonts_, colors_};
  std::unique_ptr<ui::IRenderContext> context_ = factory_.CreateRenderContext();
};

}  // namespace test
