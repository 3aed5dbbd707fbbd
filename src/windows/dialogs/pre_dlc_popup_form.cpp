// The popup with the running pre-download's size, remaining time and speed.
#include "windows/dialogs/pre_dlc_popup_form.h"

#include <algorithm>
#include <memory>

#include "engine/launcher_controller.h"
#include "ui/core/global_manager.h"
#include "ui/core/window/native_geometry.h"
#include "ui/resources/dpi_manager.h"
#include "windows/skin_parts.h"

namespace {

constexpr int kMargin = 5;

ui::Rect ScreenRectWithoutShadow(const ui::Window& window) {
  return ui::WindowRectOf(window.GetHWND()).Deflated(window.GetShadowCorner());
}

}  // namespace

PreDlcPopupForm* PreDlcPopupForm::Show(const ui::Rect& anchor, const std::wstring& size_text,
                                       const std::wstring& time_text, const std::wstring& speed_text) {
  const ui::Window* const owner = ui::GlobalManager::GetWindowByHandle(LauncherController::GetInstance().mainWindow());
  if (!owner) return nullptr;
  PreDlcPopupForm* const popup = Open(std::make_unique<PreDlcPopupForm>(), owner->GetHWND(), WS_POPUP);
  if (!popup) return nullptr;

  popup->SetSizeText(size_text);
  popup->Update(time_text, speed_text);
  popup->PlaceAbove(anchor, *owner);
  // Were it activated, the click that is meant for the panel below would be spent on activating the main window.
  popup->ShowWindow(/*show=*/true, /*take_focus=*/false);
  return popup;
}

void PreDlcPopupForm::SetSizeText(const std::wstring& size_text) { ShowText(sizeLabel_, size_text); }

void PreDlcPopupForm::Update(const std::wstring& time_text, const std::wstring& speed_text) {
  ShowText(timeLabel_, time_text);
  ShowText(speedLabel_, speed_text);
}

bool PreDlcPopupForm::Close(int code) {
  if (const HWND owner = ::GetWindow(GetHWND(), GW_OWNER)) ::SetFocus(owner);
  return WindowImplBase::Close(code);
}

void PreDlcPopupForm::InitWindow() {
  sizeLabel_ = FindControl<ui::Label>(L"text_dlc_size");
  timeLabel_ = FindControl<ui::Label>(L"text_dlc_time");
  speedLabel_ = FindControl<ui::Label>(L"text_dlc_speed");
  // The window is sized to its labels, so they need a text now.
  SetSizeText(L"(0.00GB/0.00GB)");
  Update(L"00:00:00", L"0.00MB/S");
}

void PreDlcPopupForm::PlaceAbove(const ui::Rect& anchor, const ui::Window& owner) {
  const ui::Size size = ScreenRectWithoutShadow(*this).GetSize();
  const ui::Rect area = ScreenRectWithoutShadow(owner);
  const int margin = ui::DpiManager::GetInstance().ScaleInt(kMargin);
  // Coordinates are negative on a monitor left of or above the primary one.
  const ui::Rect screen = ui::MonitorOf(owner.GetHWND()).bounds;
  const int x = std::max<int>(area.right - size.cx - margin, screen.left);
  const int y = std::max<int>(area.top + anchor.top - margin - size.cy, screen.top);
  ::MoveWindow(GetHWND(), x, y, size.cx, size.cy, FALSE);
}
