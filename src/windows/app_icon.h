// The program's icon.
#pragma once

#include <windows.h>

// Both are shared with the system: nobody destroys them.
HICON LoadLargeAppIcon();
HICON LoadSmallAppIcon();
