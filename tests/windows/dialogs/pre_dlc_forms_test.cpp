// The pre-download's question and its popup.
#include "dialog_fixture.h"
#include "support/ui/display.h"
#include "ui/core/window/native_geometry.h"
#include "windows/dialogs/pre_dlc_form.h"
#include "windows/dialogs/pre_dlc_popup_form.h"

namespace {

using PreDlcFormTest = test::DialogTest;
using PreDlcPopupTest = test::DialogTest;

TEST_F(PreDlcFormTest, ShowsTheSizeAndTheFreeSpaceIfItCanBeRead) {
  // 300 << 20 bytes are 300 * 1024 * 1024, shown as 300.00M.
  controller().status().Set(&LauncherStatus::preDownloadBytes, int64_t{300} << 20);
  PreDlcForm::Open(mainWindow(), {});
  UseNewest(L"PreDlcForm");
  EXPECT_EQ(TextOf(L"text_size_value"), L"300.00M");
  EXPECT_EQ(TextOf(L"text_space_value"), L"100.00G");
  EXPECT_LT(CenterOf(L"text_size_title").x, CenterOf(L"text_size_value").x);

  // An empty value stands for a drive that cannot be read. The space then stays blank instead of
  // showing a zero, and the size is not affected.
  freeSpace_.reset();
  PreDlcForm::Open(mainWindow(), {});
  UseNewest(L"PreDlcForm");
  EXPECT_EQ(TextOf(L"text_size_value"), L"300.00M");
  EXPECT_EQ(TextOf(L"text_space_value"), L"");
}

TEST_F(PreDlcFormTest, ArabicRowsRunFromTheRight) {
  LauncherSettings settings = controller().settings();
  // Set before the form is opened, so the form is built with the right-to-left order already in
  // force.
  settings.languageType = *LanguageTypeForCode("ar");
  controller().ApplySettings(settings);
  PreDlcForm::Open(mainWindow(), {});
  UseNewest(L"PreDlcForm");
  for (const std::wstring row : {L"text_size_", L"text_space_"}) {
    EXPECT_GT(CenterOf(row + L"title").x, CenterOf(row + L"value").x);
    // Swapping title and value in place would pass the check above. Lying right of the window
    // title shows that the row starts from the right edge.
    EXPECT_GT(CenterOf(row + L"title").x, CenterOf(L"wnd_title").x);
  }
}

TEST_F(PreDlcPopupTest, StandsAboveTheWidgetAndOnTheScreen) {
  ::SetWindowPos(mainWindow(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const ui::Rect main = ui::WindowRectOf(mainWindow());
  // Opens the popup over an anchor 60 high, measures it and destroys it, so that each call starts
  // without one. The scale holds until the lambda returns.
  const auto place = [&](int dpi, int anchor_top) {
    const test::ScopedDpi scale(dpi);
    PreDlcPopupForm::Show({600, anchor_top, 890, anchor_top + 60}, L"(1/2)", L"00:00:01", L"1KB/S");
    UseNewest(L"PreDlcPopupForm");
    const ui::Rect rect = ui::WindowRectOf(hwnd());
    ::DestroyWindow(hwnd());
    return rect;
  };
  // The margin grows with the scale: 5 at 96 dpi is 7.5 at 144, which is expected as 8.
  for (const auto& [dpi, margin] : {std::pair{96, 5}, {144, 8}}) {
    const ui::Rect rect = place(dpi, 500);
    EXPECT_EQ(rect.right, main.right - margin);
    // The anchor is given relative to the main window, so its top edge on the screen is main.top +
    // 500.
    EXPECT_EQ(rect.bottom, main.top + 500 - margin);
  }
  // With the window at 40 the bottom would be at 40 + 20 - 5 = 55. The popup is held at the
  // screen's edge instead of rising past it.
  EXPECT_EQ(place(96, 20).top, 0);
}

TEST_F(PreDlcPopupTest, FollowsTheDownloadWithoutHoldingTheMainWindow) {
  PreDlcPopupForm* const popup = PreDlcPopupForm::Show({0, 500, 10, 510}, L"size", L"time", L"speed");
  UseNewest(L"PreDlcPopupForm");
  EXPECT_TRUE(IsMainEnabled());
  EXPECT_EQ(TextOf(L"text_dlc_size"), L"size");
  // Takes the time first and then the speed; the size is given only to Show.
  popup->Update(L"later", L"faster");
  EXPECT_EQ(TextOf(L"text_dlc_time"), L"later");
  EXPECT_EQ(TextOf(L"text_dlc_speed"), L"faster");
  popup->Close();
  Skip(kAnimationTime);
  EXPECT_FALSE(IsWindowAlive());

  const HWND main = mainWindow();
  controller().SetMainWindow(nullptr);
  // Without a main window there is nothing to stand on, and Show reports that with a null pointer.
  EXPECT_EQ(PreDlcPopupForm::Show({}, {}, {}, {}), nullptr);
  controller().SetMainWindow(main);
}

}  // namespace
