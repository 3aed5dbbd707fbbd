// The one tooltip of a window.
#include "ui/core/window/tooltip.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/core/control.h"

namespace ui {
namespace {

constexpr DWORD kDelayMs = 200;

// The whole window is a single tool, whose text changes.
TOOLINFOW DescribeTool(HWND owner) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // The size that every version of the common controls accepts.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(owner);
  tool.hinst = ::GetModuleHandleW(nullptr);
  return tool;
}

void SendTool(HWND tooltip, UINT message, WPARAM wparam, TOOLINFOW tool) {
  ::SendMessageW(tooltip, message, wparam, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void Tooltip::Show(HWND owner, const Control& control) {
  std::wstring text = control.GetToolTipText();
  TOOLINFOW tool = DescribeTool(owner);
  tool.lpszText = text.data();
  tool.rect = ToNative(control.GetPos());

  if (owner != owner_ || !tooltipWindow_) {
    owner_ = owner;
    tooltipWindow_ =
        ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, tool.hinst, nullptr);
    SendTool(tooltipWindow_, TTM_ADDTOOLW, 0, tool);
    ::SendMessageW(tooltipWindow_, TTM_SETDELAYTIME, TTDT_INITIAL, kDelayMs);
  }
  ::SendMessageW(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, control.GetToolTipWidth());
  SendTool(tooltipWindow_, TTM_SETTOOLINFOW, 0, tool);
  SendTool(tooltipWindow_, TTM_TRACKACTIVATE, TRUE, tool);
}

void Tooltip::Hide() {
  if (tooltipWindow_) SendTool(tooltipWindow_, TTM_TRACKACTIVATE, FALSE, DescribeTool(owner_));
}

DWORD Tooltip::GetDelay() const {
  if (!tooltipWindow_) return kDelayMs;
  return static_cast<DWORD>(::SendMessageW(tooltipWindow_, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
}

}  // namespace ui
