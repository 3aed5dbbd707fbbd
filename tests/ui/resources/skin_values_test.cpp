// Attribute values, and their scaling for the DPI.
#include "ui/resources/skin_values.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/ui/display.h"
#include "support/ui/pixels.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

TEST(SkinValues, ReadsIntegersAsFarAsTheyGo) {
  const struct {
    const wchar_t* text;
    int expected;
  } kCases[] = {{L"42", 42},
                {L" \t-7px", -7},
                {L"+3", 3},
                {L"", 0},
                {L"x1", 0},
                {L"- 1", 0},
                {L"010", 10},
                {L"99999999999999999999999", INT_MAX},
                {L"-3000000000", INT_MIN}};
  for (const auto& [text, expected] : kCases) EXPECT_EQ(ParseInt(text), expected) << text;
  EXPECT_EQ(ParseInt64(L"5000000000"), 5'000'000'000);
}

TEST(SkinValues, ListsStopAtTheEndOfTheirValue) {
  EXPECT_EQ(ParseRect(L"1,-2, 3;4,5"), (Rect{1, -2, 3, 4}));
  EXPECT_EQ(ParseRect(std::wstring_view(L"1,2,3,4").substr(0, 3)), (Rect{1, 2, 0, 0}));
  EXPECT_EQ(ParseRect(L",,7"), (Rect{0, 0, 7, 0}));
  EXPECT_EQ(ParseSize(L"30 40"), (Size{30, 40}));
  EXPECT_GT(ParseRect(L"-2147483648,0,2147483647,0").Width(), 0);
}

TEST(SkinValues, ReadsFlagsFractionsAndColours) {
  EXPECT_TRUE(ParseBool(L"true"));
  for (const wchar_t* text : {L"True", L"true ", L"1", L""}) EXPECT_FALSE(ParseBool(text)) << text;
  EXPECT_DOUBLE_EQ(ParseDouble(L" 0.25,1"), 0.25);
  EXPECT_DOUBLE_EQ(ParseDouble(L"nan"), 0);
  EXPECT_EQ(ParseColor(L"#80ffA0c1"), 0x80FFA0C1u);
  EXPECT_EQ(ParseColor(L""), 0u);
}

TEST(DpiManager, ScalesNothingUntilTheProcessIsAware) {
  DpiManager dpi;
  dpi.SetScaleFromDpi(144);
  EXPECT_EQ(dpi.ScaleInt(10), 10);
  dpi.SetAdaptDpi();
  dpi.SetScaleFromDpi(144);
  EXPECT_EQ(dpi.GetScale(), 150);
  EXPECT_GE(DpiManager::GetMainMonitorDpi(), 96);
}

TEST(DpiManager, RoundsAwayFromZeroAndScalesTheExtentOfARectangle) {
  const test::ScopedDpi scaled(144);
  const DpiManager& dpi = DpiManager::GetInstance();
  EXPECT_EQ(dpi.ScaleInt(3), 5);
  EXPECT_EQ(dpi.ScaleInt(-1), -2);
  EXPECT_EQ(dpi.ScaleRect({1, 1, 4, 4}), (Rect{2, 2, 7, 7}));
}

}  // namespace
}  // namespace ui
