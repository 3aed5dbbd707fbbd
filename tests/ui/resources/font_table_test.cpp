// Fonts by id, and what stands in for a face that is missing.
#include "ui/resources/font_table.h"

#include <gtest/gtest.h>

#include "support/ui/display.h"
#include "ui/resources/gdiplus_api.h"
#include "ui/resources/gdiplus_session.h"

namespace ui {
namespace {

class FontTableTest : public testing::Test {
 protected:
  const FontFaces faces_ = test::LoadProductFonts();
  GdiplusSession gdiplus_;
  FontTable fonts_;
};

TEST_F(FontTableTest, TheFirstFontKeepsItsId) {
  EXPECT_EQ(fonts_.GetFont(L""), nullptr);
  const HFONT first = fonts_.AddFont(L"", {faces_.normal, 12}, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(fonts_.AddFont(L"0", {faces_.normal, 30}, true), first);
  EXPECT_EQ(fonts_.GetFont(L"")->GetDescription().size, 12);

  fonts_.RemoveAllFonts();
  EXPECT_EQ(fonts_.GetFont(L"0"), nullptr);
  EXPECT_EQ(::GetObjectType(first), 0u);
  const HFONT reloaded = fonts_.AddFont(L"0", {faces_.normal, 14}, false);
  EXPECT_EQ(fonts_.GetFont(L"")->GetHandle(), reloaded);
}

TEST_F(FontTableTest, ResolvesTheFacesThatSkinsName) {
  fonts_.SetSystemFontFaces({faces_.normal, faces_.bold, L"No Such Face"});
  fonts_.SetButtonFontFaces({faces_.bold});
  const struct {
    FontDescription asked;
    std::wstring expected;
  } kCases[] = {{{.faceName = L"system"}, faces_.normal},
                {{.faceName = L"system", .bold = true, .italic = true}, faces_.bold},
                {{.faceName = L"system", .italic = true}, L"微软雅黑"},
                {{.faceName = L"button"}, faces_.bold},
                {{.faceName = L"button", .bold = true}, L"微软雅黑"},
                {{.faceName = L"System"}, L"System"}};
  for (const auto& [asked, expected] : kCases) {
    fonts_.RemoveAllFonts();
    ASSERT_NE(fonts_.AddFont(L"font", asked, false), nullptr) << expected;
    EXPECT_EQ(fonts_.GetFont(L"font")->GetDescription().faceName, expected);
  }
}

TEST_F(FontTableTest, AnyFaceGivesAWorkingFontOfTheScaledSize) {
  const test::ScopedDpi dpi(144);
  for (const std::wstring& face : {faces_.normal, std::wstring(500, L'x'), std::wstring(L"System")}) {
    const auto font = FontInfo::Create({.faceName = face, .size = 20, .underline = true});
    ASSERT_NE(font, nullptr) << face;
    EXPECT_NEAR(font->GetGdiplusFont().GetSize(), 30, 1) << face;
    LOGFONTW made{};
    ::GetObjectW(font->GetHandle(), sizeof(made), &made);
    EXPECT_EQ(made.lfHeight, -30);
    EXPECT_TRUE(made.lfUnderline);
  }
}

}  // namespace
}  // namespace ui
