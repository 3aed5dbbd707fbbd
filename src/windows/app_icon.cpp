// The program's icon.
#include "windows/app_icon.h"

namespace {

// Asks for the program's icon resource at the system's large or small icon size; the null module
// name stands for the running executable.
constexpr int kAppIconId = 107;

HICON LoadAppIcon(int width_metric, int height_metric) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON,
                                         ::GetSystemMetrics(width_metric), ::GetSystemMetrics(height_metric),
                                         LR_SHARED));
}

}  // namespace

HICON LoadLargeAppIcon() { return LoadAppIcon(SM_CXICON, SM_CYICON); }

HICON LoadSmallAppIcon() { return LoadAppIcon(SM_CXSMICON, SM_CYSMICON); }
